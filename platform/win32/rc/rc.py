#!/usr/bin/env python3
"""Resource compiler of the Win32 stand-in.

Reads a Windows resource script (.rc) and writes a C++ source that defines the module's resource section,
the exported C symbol `win32sim_resource_section` laid out as include/win32sim/resources.h describes.
FindResourceA, DialogBoxParamA and LoadStringA read it from the module they are given.

    rc.py input.rc -o output.cpp [-I folder]... [--depfile output.d]

Supported subset of the script language:

  Preprocessor  #define NAME value (object-like macros), #undef, #include "file" (searched next to the
                including file, then in the -I folders; a header (.h, .hh, .hpp) contributes only its
                directives, as with the Windows resource compiler), #include <file> (skipped: the
                Windows constants below are built in), #ifdef, #ifndef, #if and #elif (integers, macros,
                defined(NAME), ! && || == != < > <= >= + - and parentheses), #else, #endif, #pragma
                (ignored), #error. Comments // and /* */.
  Values        decimal and 0x hexadecimal numbers (L and U suffixes allowed), macros, ( ), unary - and ~,
                binary | + -. In a style, NOT NAME removes bits from the statement's default style.
  Strings       "..." with "" for a quote and the escapes \\n \\r \\t \\a \\\\ \\" \\0, \\xHH and \\ooo.
  Names         a resource whose name evaluates to a number is named by that number; any other word names
                it by string (kept in upper case, as Windows compares names without case).
  Statements    name DIALOG|DIALOGEX x, y, cx, cy [, help id]
                  followed by STYLE, EXSTYLE, CAPTION, FONT size, "face" [, weight, italic, charset],
                  and the accepted but unused CLASS, MENU, LANGUAGE, CHARACTERISTICS, VERSION;
                  then BEGIN (or {) controls END (or }):
                    LTEXT, CTEXT, RTEXT, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX
                        "text", id, x, y, cx, cy [, style [, extended style]]
                    EDITTEXT id, x, y, cx, cy [, style [, extended style]]
                    CONTROL "text" | number, id, class, style, x, y, cx, cy [, extended style]
                      (class: a string, or BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR, COMBOBOX)
                name CURSOR|ICON|BITMAP [memory options] "file"   (the file's bytes are embedded; a
                  cursor or icon becomes a group resource, RT_GROUP_CURSOR or RT_GROUP_ICON, as Windows
                  names them for LoadCursorA and LoadIconA)
                name MENU [memory options] BEGIN items END, items being
                  MENUITEM "text", id [, GRAYED|CHECKED ...], MENUITEM SEPARATOR and
                  POPUP "text" [, options] BEGIN items END
                STRINGTABLE [memory options] BEGIN id[,] "text" ... END
                LANGUAGE language, sublanguage   (ignored: resources have one language here)
  Anything else is an error reported as file:line.
"""

import argparse
import os
import sys

from rclib.lexer import RcError
from rclib.output import generate
from rclib.parser import parse
from rclib.preprocessor import Preprocessor


def main(argv):
    ap = argparse.ArgumentParser(description="Compile a Windows resource script for the Win32 stand-in.")
    ap.add_argument("script")
    ap.add_argument("-o", "--output", required=True)
    ap.add_argument("-I", dest="include_dirs", action="append", default=[])
    ap.add_argument("--depfile")
    args = ap.parse_args(argv)
    script = os.path.abspath(args.script)
    try:
        pre = Preprocessor([os.path.abspath(d) for d in args.include_dirs])
        tokens = []
        pre.run(script, tokens)
        resources, strings = parse(tokens, pre, os.path.dirname(script))
        text = generate(script, resources, strings)
    except RcError as e:
        print(e, file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="latin-1") as f:
        f.write(text)
    if args.depfile:
        escape = lambda path: path.replace(" ", "\\ ")
        with open(args.depfile, "w") as f:
            f.write(escape(args.output) + ": " + " \\\n  ".join(escape(d) for d in pre.dependencies) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
