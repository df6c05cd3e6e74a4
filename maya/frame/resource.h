// Resource ids of the plug-in's own module.

#define IDD_INCIDENT 503
#define IDC_INCIDENT_SUBMIT 4
#define IDC_INCIDENT_CLOSE 2  // IDCANCEL, so Escape closes the dialog too
#define IDC_INCIDENT_TEXT 1004
#define IDC_INCIDENT_LEAD 1012
#define IDC_STATIC -1
