// Resource ids of the stand-in's test programs.
#define IDD_REPORT 503
#define IDD_STUBBORN 504
#define IDC_LEAD 1012
#define IDC_SUBMIT 4
#define IDC_REPORT 1004
#define IDC_SAMPLE_CURSOR 166
#define IDS_GREETING 7
#define IDS_EMPTY_SLOT 8
#define IDR_SHEET_MENU 600
#define IDD_PAGE 601
#define IDC_PAGE_OPTION 1100
#define ID_MENU_RESET 40001
#define ID_MENU_HELP 40002
