/* The Win32 API as the plug-ins see it (ANSI forms only), served by the win32sim stand-in. */
#pragma once

#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <windef.h>
#include <winnt.h>
#include <winerror.h>
#include <winbase.h>
#include <winuser.h>
#include <wingdi.h>
#include <winreg.h>
#include <shellapi.h>
#endif
