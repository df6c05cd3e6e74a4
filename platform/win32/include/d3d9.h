/* Direct3D 9 as far as the plug-ins use it: the adapters, their identifiers and display modes. */
#pragma once

#include <d3d9types.h>

#define D3D_SDK_VERSION 32
#define D3DADAPTER_DEFAULT 0
#define D3DENUM_WHQL_LEVEL 0x00000002L

#define _FACD3D 0x876
#define MAKE_D3DHRESULT(code) MAKE_HRESULT(1, _FACD3D, code)
#define D3D_OK S_OK
#define D3DERR_NOTAVAILABLE MAKE_D3DHRESULT(2154)
#define D3DERR_INVALIDCALL MAKE_D3DHRESULT(2156)

#ifdef __cplusplus
#pragma GCC visibility push(default)
extern "C" const IID IID_IDirect3D9;

struct IDirect3D9 : public IUnknown {
    virtual UINT STDMETHODCALLTYPE GetAdapterCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                                           D3DADAPTER_IDENTIFIER9* pIdentifier) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) = 0;

  protected:
    ~IDirect3D9() = default;
};
typedef IDirect3D9* LPDIRECT3D9;
typedef IDirect3D9* PDIRECT3D9;

/* Null when SDKVersion is not D3D_SDK_VERSION or when the machine has no Direct3D adapter. */
extern "C" IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion);
#pragma GCC visibility pop
#endif
