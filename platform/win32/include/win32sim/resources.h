/* Layout of a module's resource section as the resource compiler (rc/rc.py) writes it and the stand-in reads
 * it. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Each module (program or shared object) holds at most one section, under this exported name. */
#define WIN32SIM_RESOURCE_SECTION_SYMBOL "win32sim_resource_section"
#define WIN32SIM_RESOURCE_SECTION_VERSION 1

typedef struct Win32simDialogControl {
    const char* className; /* "Static", "Button", "Edit" ... or the class named in a CONTROL statement */
    const char* text;      /* initial text; empty when the control names a resource by number */
    int textResourceId;    /* that resource number (an icon or bitmap of a static control), else 0 */
    int id;
    unsigned int style;
    unsigned int exStyle;
    short x, y, cx, cy; /* dialog units */
} Win32simDialogControl;

typedef struct Win32simDialogTemplate {
    int extended; /* DIALOGEX rather than DIALOG */
    const char* caption;
    const char* fontName;
    int fontSize;
    unsigned int style;
    unsigned int exStyle;
    short x, y, cx, cy; /* dialog units */
    int controlCount;
    const Win32simDialogControl* controls;
} Win32simDialogTemplate;

/* A resource is named by number (nameId, name null) or by an upper-case string (name). */
typedef struct Win32simResource {
    int typeId; /* RT_DIALOG, RT_GROUP_CURSOR, RT_GROUP_ICON, RT_BITMAP ... */
    int nameId;
    const char* name;
    const Win32simDialogTemplate* dialog; /* RT_DIALOG only */
    const unsigned char* data;            /* file contents of cursors, icons and bitmaps */
    unsigned long size;
} Win32simResource;

typedef struct Win32simString {
    unsigned int id;
    const char* text;
} Win32simString;

typedef struct Win32simResourceSection {
    int version;
    int resourceCount;
    const Win32simResource* resources;
    int stringCount;
    const Win32simString* strings;
} Win32simResourceSection;

#ifdef __cplusplus
}
#endif
