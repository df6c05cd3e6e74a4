/* How a module carries its resources: the compiled resource file (.res, the format the Windows resource
 * compiler writes), embedded by win32sim_add_resources and found by the stand-in under an exported name. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Each module (program or shared object) holds at most one section, under this exported name. */
#define WIN32SIM_RESOURCE_SECTION_SYMBOL "win32sim_resource_section"
#define WIN32SIM_RESOURCE_SECTION_VERSION 2

typedef struct Win32simResourceSection {
    int version;
    const unsigned char* begin; /* the .res file's bytes */
    const unsigned char* end;
} Win32simResourceSection;

#ifdef __cplusplus
}
#endif
