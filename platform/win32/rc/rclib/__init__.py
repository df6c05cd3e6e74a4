"""Parts of the Win32 stand-in's resource compiler (see rc.py for the language it reads)."""
