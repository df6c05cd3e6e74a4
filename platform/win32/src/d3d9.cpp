// Direct3D 9 adapters for the incident report. The list comes from the driver; by default it is one
// adapter that describes the OpenGL renderer current on the calling thread, or a plain Mesa adapter.
#include <win32sim/driver.h>

#include "strings.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDirect3D9 = {0x81bdcbca, 0x64d4, 0x426d, {0xae, 0x8d, 0xad, 0x01, 0x47, 0xf4, 0x27, 0x5c}};
}

namespace {

using win32sim::D3dAdapter;

// Guards configured() alone; objects already created work on their own copy of the list.
std::mutex adaptersMutex;
// Empty: the default list. Never destroyed, like every store of the stand-in: plug-ins may still call in
// while the process exits.
std::optional<std::vector<D3dAdapter>>& configured() {
    // No value and an empty vector mean different things: the first selects the default adapter,
    // the second means that there are no adapters, which makes Direct3DCreate9 return null.
    static auto* adapters = new std::optional<std::vector<D3dAdapter>>;
    return *adapters;
}

// "4.5 (Compatibility Profile) Mesa 22.3.6" -> 22.3.6.0; without a Mesa number the GL version itself.
LONGLONG versionFromGl(const std::string& glVersion) {
    // The 5 skips the length of "Mesa ". If the marker is missing, parsing starts at the beginning
    // of the string.
    size_t mesa = glVersion.find("Mesa ");
    const char* numbers = glVersion.c_str() + (mesa == std::string::npos ? 0 : mesa + 5);
    // sscanf stops at the first mismatch and leaves the remaining parts at zero, so "4.5 (Core
    // Profile)" becomes 4.5.0.0.
    unsigned v[4] = {0, 0, 0, 0};
    std::sscanf(numbers, "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
    return win32sim::makeDriverVersion(static_cast<WORD>(v[0]), static_cast<WORD>(v[1]),
                                       static_cast<WORD>(v[2]), static_cast<WORD>(v[3]));
}

// The fixed values are set first and replaced only by what OpenGL can report.
D3dAdapter defaultAdapter() {
    D3dAdapter adapter;
    adapter.driver = "mesa_dri.so";
    adapter.description = "Mesa Software Renderer";
    adapter.driverVersion = win32sim::makeDriverVersion(1, 0, 0, 0);
    // glGetString needs a current context. Even then either string may be null, so each is tested
    // separately and its fixed value kept if missing.
    if (glXGetCurrentContext()) {
        auto renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        auto version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (renderer) adapter.description = renderer;
        if (version) adapter.driverVersion = versionFromGl(version);
    }
    return adapter;
}

// A reference-counted COM object over a snapshot of the adapter list. Adapter numbers are indexes
// into that snapshot, and later calls to setD3dAdapters do not change it.
class Direct3D9 final : public IDirect3D9 {
  public:
    explicit Direct3D9(std::vector<D3dAdapter> adapters) : adapters_(std::move(adapters)) {}

    // The output is cleared before the id is compared, so a refused id leaves null there. On
    // success the caller receives a reference of its own and must release it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
        if (!ppvObject) return E_POINTER;
        *ppvObject = nullptr;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDirect3D9)) return E_NOINTERFACE;
        AddRef();
        *ppvObject = static_cast<IDirect3D9*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because members may not be read after the
        // delete. Reading the counter again could also see another thread's change.
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    UINT STDMETHODCALLTYPE GetAdapterCount() override { return static_cast<UINT>(adapters_.size()); }

    HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                   D3DADAPTER_IDENTIFIER9* pIdentifier) override {
        // Indexes start at zero, so with one adapter only 0 is valid. The WHQL flag is accepted
        // but has no effect; any other flag bit is refused.
        if (Adapter >= adapters_.size() || !pIdentifier || (Flags & ~DWORD(D3DENUM_WHQL_LEVEL)))
            return D3DERR_INVALIDCALL;
        const D3dAdapter& a = adapters_[Adapter];
        // Lets the driver make this query fail for an adapter that is still counted.
        if (a.identifierFails) return D3DERR_INVALIDCALL;
        // Clearing the whole structure gives the fields not assigned below a defined value of
        // zero.
        std::memset(pIdentifier, 0, sizeof *pIdentifier);
        win32sim::detail::copyTruncated(a.driver, pIdentifier->Driver, sizeof pIdentifier->Driver);
        win32sim::detail::copyTruncated(a.description, pIdentifier->Description,
                                        sizeof pIdentifier->Description);
        win32sim::detail::copyTruncated(a.deviceName, pIdentifier->DeviceName,
                                        sizeof pIdentifier->DeviceName);
        pIdentifier->DriverVersion.QuadPart = a.driverVersion;
        pIdentifier->VendorId = a.vendorId;
        pIdentifier->DeviceId = a.deviceId;
        pIdentifier->SubSysId = a.subSysId;
        pIdentifier->Revision = a.revision;
        return D3D_OK;
    }

    // A bad index or null pointer and a failure configured by the driver give different error
    // codes. In both cases the output is left untouched.
    HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override {
        if (Adapter >= adapters_.size() || !pMode) return D3DERR_INVALIDCALL;
        const D3dAdapter& a = adapters_[Adapter];
        if (a.displayModeFails) return D3DERR_NOTAVAILABLE;
        *pMode = D3DDISPLAYMODE{a.width, a.height, a.refreshRate, a.format};
        return D3D_OK;
    }

  private:
    // Private, so that an object can be destroyed only through Release.
    ~Direct3D9() = default;
    // Never changes after construction, so the queries read it without a lock.
    const std::vector<D3dAdapter> adapters_;
    // Starts at one: that reference belongs to the caller of Direct3DCreate9.
    std::atomic<ULONG> references_{1};
};

}  // namespace

// Returns null for a different SDK version or an empty adapter list, so a created object has at
// least one adapter.
extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion) {
    if (SDKVersion != D3D_SDK_VERSION) return nullptr;
    std::vector<D3dAdapter> adapters = win32sim::d3dAdapters();
    if (adapters.empty()) return nullptr;
    return new Direct3D9(std::move(adapters));
}

namespace win32sim {

LONGLONG makeDriverVersion(WORD product, WORD version, WORD subVersion, WORD build) {
    ULONGLONG high = (static_cast<ULONGLONG>(product) << 16) | version;
    ULONGLONG low = (static_cast<ULONGLONG>(subVersion) << 16) | build;
    return static_cast<LONGLONG>((high << 32) | low);
}

void setD3dAdapters(const std::vector<D3dAdapter>& adapters) {
    std::lock_guard<std::mutex> lock(adaptersMutex);
    configured() = adapters;
}

void useDefaultD3dAdapters() {
    std::lock_guard<std::mutex> lock(adaptersMutex);
    configured().reset();
}

// Returns a copy. The default adapter is built anew on each call, after the lock is released, so
// it reflects the OpenGL context of the calling thread at that moment.
std::vector<D3dAdapter> d3dAdapters() {
    {
        std::lock_guard<std::mutex> lock(adaptersMutex);
        if (configured()) return *configured();
    }
    return {defaultAdapter()};
}

}  // namespace win32sim
