/* COM basics: interface identifiers and the IUnknown reference-counting interface. */
#pragma once

#include <windef.h>
#include <winerror.h>

#define STDMETHODCALLTYPE

typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;
typedef GUID IID;
typedef IID* LPIID;

#ifdef __cplusplus
typedef const IID& REFIID;
typedef const GUID& REFGUID;
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)

#pragma GCC visibility push(default)
extern "C" const IID IID_IUnknown;

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

  protected:
    ~IUnknown() = default;  // objects are freed through Release, never deleted by their users
};
typedef IUnknown* LPUNKNOWN;
#pragma GCC visibility pop
#endif
