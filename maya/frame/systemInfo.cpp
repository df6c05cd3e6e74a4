// The machine snapshot added to every incident report: processors, operating system, memory,
// OpenGL and the Direct3D 9 adapters.
#include <GL/glew.h>  // before any other GL header

#include "incidentReporter.h"

#include <cstdio>

namespace {

// Every number is written in decimal except the processor revision, whose form is fixed
// ("0x" and four lower-case hex digits); no formatting state carries over between entries.
std::string dec(unsigned long long n) {
    return std::to_string(n);
}

// An architecture outside the three cases writes no "Processor Type", so an entry copied in from
// gIncidentInfo would stay as it was.
void addProcessor(IncidentInfo& info) {
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    info["Number of processors"] = dec(system.dwNumberOfProcessors);
    switch (system.wProcessorArchitecture) {
        case PROCESSOR_ARCHITECTURE_INTEL:
            info["Processor Type"] = "x86";
            break;
        case PROCESSOR_ARCHITECTURE_AMD64:
            info["Processor Type"] = "x64";
            break;
        case PROCESSOR_ARCHITECTURE_IA32_ON_WIN64:
            info["Processor Type"] = "WOW64";
            break;
        default:
            break;
    }
    // The revision is a 16-bit value, so the text is at most six characters plus the terminator
    // and always fits.
    char revision[16];
    std::snprintf(revision, sizeof revision, "0x%04x", static_cast<unsigned>(system.wProcessorRevision));
    info["Processor Revision"] = revision;
}

void addOsVersion(IncidentInfo& info) {
    OSVERSIONINFOEXA version = {};
    // The size tells Windows that the extended structure is being passed, since the parameter type
    // is the shorter one. It must be set before the call. If the call fails, no "OS Version" entry
    // is written.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version))) return;
    // Version 6.1, build 7601 with its first service pack reads "6.1 [7601] (Service Pack 1)".
    // Without a service pack the parentheses stay, empty.
    info["OS Version"] = dec(version.dwMajorVersion) + "." + dec(version.dwMinorVersion) + " [" +
                         dec(version.dwBuildNumber) + "] (" + version.szCSDVersion + ")";
}

void addMemory(IncidentInfo& info) {
    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    // Shifting right by 20 turns bytes into whole megabytes and drops the remainder: 1610612736
    // bytes gives 1536.
    info["Mem"] = dec(memory.dwAvailPhys >> 20) + "MB free " + dec(memory.dwTotalPhys >> 20) + "MB total";
    info["Page"] =
        dec(memory.dwAvailPageFile >> 20) + "MB free " + dec(memory.dwTotalPageFile >> 20) + "MB total";
}

void addOpenGl(IncidentInfo& info) {
    // glGetString answers null when the calling thread has no current OpenGL context. The entry is
    // then skipped, because building a string from null is undefined.
    if (const GLubyte* version = glGetString(GL_VERSION))
        info["GLVer"] = reinterpret_cast<const char*>(version);
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        info["GLRen"] = reinterpret_cast<const char*>(renderer);
}

void addDirect3D(IncidentInfo& info) {
    // Only the Direct3D object is made, no device, which is enough to query adapters. It is null
    // when Direct3D 9 cannot start, and then no adapter entries are added.
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d) return;
    UINT count = d3d->GetAdapterCount();
    for (UINT n = 0; n < count; ++n) {
        // The adapter's index ends each of its keys, so a second adapter writes "D3DDescr_1" and
        // does not overwrite "D3DDescr_0".
        std::string suffix = dec(n);
        D3DADAPTER_IDENTIFIER9 id = {};
        if (SUCCEEDED(d3d->GetAdapterIdentifier(n, 0, &id))) {
            info["D3DDescr_" + suffix] = id.Description;
            info["D3DDrvr_" + suffix] = id.Driver;
            // The driver version is four 16-bit numbers packed into two 32-bit halves. A high part
            // of 0x0009000F and a low part of 0x000B0400 give "9.15.11.1024".
            DWORD high = static_cast<DWORD>(id.DriverVersion.HighPart);
            DWORD low = id.DriverVersion.LowPart;
            info["D3DVer_" + suffix] =
                dec(HIWORD(high)) + "." + dec(LOWORD(high)) + "." + dec(HIWORD(low)) + "." + dec(LOWORD(low));
        }
        D3DDISPLAYMODE mode = {};
        // The mode is asked for even when the identifier query failed, so an adapter can have
        // either entry without the other. A typical value is "1920x1080@60hz [D3DFMT_X8R8G8B8]".
        if (SUCCEEDED(d3d->GetAdapterDisplayMode(n, &mode))) {
            info["D3DMode_" + suffix] = dec(mode.Width) + "x" + dec(mode.Height) + "@" +
                                        dec(mode.RefreshRate) + "hz [" + d3dFormatName(mode.Format) + "]";
        }
    }
    d3d->Release();
}

}  // namespace

// The copy has to come first: it replaces whatever the caller's record held, so made later it
// would wipe the machine entries. The steps after it overwrite entries of the same key. Passing
// gIncidentInfo itself fills it in place.
void collectSystemInfo(IncidentInfo& info) {
    if (&info != &gIncidentInfo) info = gIncidentInfo;
    addProcessor(info);
    addOsVersion(info);
    addMemory(info);
    addOpenGl(info);
    addDirect3D(info);
}

const char* d3dFormatName(D3DFORMAT format) {
// The macro returns the enumerator's own spelling, so a name cannot drift from its case. The
// results are string literals, which callers may keep and must not free.
#define VORLUND_FORMAT_NAME(f) \
    case f:                    \
        return #f;
    switch (format) {
        VORLUND_FORMAT_NAME(D3DFMT_R8G8B8)
        VORLUND_FORMAT_NAME(D3DFMT_A8R8G8B8)
        VORLUND_FORMAT_NAME(D3DFMT_X8R8G8B8)
        VORLUND_FORMAT_NAME(D3DFMT_R5G6B5)
        VORLUND_FORMAT_NAME(D3DFMT_X1R5G5B5)
        VORLUND_FORMAT_NAME(D3DFMT_A1R5G5B5)
        VORLUND_FORMAT_NAME(D3DFMT_A4R4G4B4)
        VORLUND_FORMAT_NAME(D3DFMT_R3G3B2)
        VORLUND_FORMAT_NAME(D3DFMT_A8)
        VORLUND_FORMAT_NAME(D3DFMT_A8R3G3B2)
        VORLUND_FORMAT_NAME(D3DFMT_X4R4G4B4)
        VORLUND_FORMAT_NAME(D3DFMT_A2B10G10R10)
        VORLUND_FORMAT_NAME(D3DFMT_G16R16)
        VORLUND_FORMAT_NAME(D3DFMT_A8P8)
        VORLUND_FORMAT_NAME(D3DFMT_P8)
        VORLUND_FORMAT_NAME(D3DFMT_L8)
        VORLUND_FORMAT_NAME(D3DFMT_A8L8)
        VORLUND_FORMAT_NAME(D3DFMT_A4L4)
        VORLUND_FORMAT_NAME(D3DFMT_V8U8)
        VORLUND_FORMAT_NAME(D3DFMT_L6V5U5)
        VORLUND_FORMAT_NAME(D3DFMT_X8L8V8U8)
        VORLUND_FORMAT_NAME(D3DFMT_Q8W8V8U8)
        VORLUND_FORMAT_NAME(D3DFMT_V16U16)
        VORLUND_FORMAT_NAME(D3DFMT_A2W10V10U10)
        VORLUND_FORMAT_NAME(D3DFMT_D16_LOCKABLE)
        VORLUND_FORMAT_NAME(D3DFMT_D32)
        VORLUND_FORMAT_NAME(D3DFMT_D15S1)
        VORLUND_FORMAT_NAME(D3DFMT_D24S8)
        VORLUND_FORMAT_NAME(D3DFMT_D24X8)
        VORLUND_FORMAT_NAME(D3DFMT_D24X4S4)
        VORLUND_FORMAT_NAME(D3DFMT_D16)
        VORLUND_FORMAT_NAME(D3DFMT_VERTEXDATA)
        VORLUND_FORMAT_NAME(D3DFMT_INDEX16)
        VORLUND_FORMAT_NAME(D3DFMT_INDEX32)
        VORLUND_FORMAT_NAME(D3DFMT_DXT1)
        VORLUND_FORMAT_NAME(D3DFMT_DXT2)
        VORLUND_FORMAT_NAME(D3DFMT_YUY2)
        VORLUND_FORMAT_NAME(D3DFMT_DXT3)
        VORLUND_FORMAT_NAME(D3DFMT_DXT4)
        VORLUND_FORMAT_NAME(D3DFMT_DXT5)
        VORLUND_FORMAT_NAME(D3DFMT_UYVY)
        VORLUND_FORMAT_NAME(D3DFMT_FORCE_DWORD)
        default:
            // Any format not listed above, such as D3DFMT_A16B16G16R16, also gets this name, so
            // the result is never null.
            return "D3DFMT_UNKNOWN";
    }
#undef VORLUND_FORMAT_NAME
}
