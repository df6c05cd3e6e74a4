#!/usr/bin/env python3
"""Checks of the stand-in's resource compiler: the language subset it reads and the errors it reports."""

import os
import subprocess
import sys
import tempfile
import unittest

RC = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../platform/win32/rc/rc.py")


class ResourceCompiler(unittest.TestCase):
    def compile(self, script, files=None):
        """Compiles the script; returns (exit code, generated source, error text)."""
        with tempfile.TemporaryDirectory() as folder:
            for name, text in (files or {}).items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
            rc_path = os.path.join(folder, "test.rc")
            with open(rc_path, "w") as f:
                f.write(script)
            out = os.path.join(folder, "out.cpp")
            run = subprocess.run([sys.executable, RC, rc_path, "-o", out], capture_output=True, text=True)
            source = open(out).read() if os.path.exists(out) else ""
            return run.returncode, source, run.stderr

    def test_conditionals_choose_one_branch(self):
        code, source, err = self.compile(
            '#define LEVEL 2\n'
            '#if LEVEL > 3\n#define ID 1\n#elif defined(LEVEL) && LEVEL == 2\n#define ID 2\n#else\n#define ID 3\n#endif\n'
            '#ifdef APSTUDIO_INVOKED\nthis is not a statement\n#endif\n'
            'STRINGTABLE\nBEGIN\n  ID, "chosen"\nEND\n')
        self.assertEqual(code, 0, err)
        self.assertIn('{2u, "chosen"}', source)

    def test_header_contributes_only_its_directives(self):
        code, source, err = self.compile('#include "ids.h"\nSTRINGTABLE { IDS_A "a" }\n',
                                         {"ids.h": "#define IDS_A 40\nint declarations_are_skipped;\n"})
        self.assertEqual(code, 0, err)
        self.assertIn('{40u, "a"}', source)

    def test_styles_add_to_and_remove_from_the_default(self):
        code, source, err = self.compile(
            'D DIALOG 0, 0, 10, 10\nBEGIN\n'
            '  EDITTEXT 5, 1, 2, 3, 4, ES_READONLY | NOT WS_BORDER | NOT WS_TABSTOP\n'
            '  CONTROL "x", 6, BUTTON, BS_AUTOCHECKBOX, 1, 2, 3, 4\nEND\n')
        self.assertEqual(code, 0, err)
        self.assertIn('{"Edit", "", 0, 5, 0x50000800u', source)  # child, visible, read-only only
        self.assertIn('{"Button", "x", 0, 6, 0x50000003u', source)

    def test_quotes_escapes_and_string_names(self):
        code, source, err = self.compile('myDialog DIALOG 0,0,1,1\nCAPTION "say ""hi""\\tnow"\nBEGIN\nEND\n')
        self.assertEqual(code, 0, err)
        self.assertIn('"say \\"hi\\"\\tnow"', source)
        self.assertIn('"MYDIALOG"', source)

    def test_menus_keep_their_items_in_order_with_depths(self):
        code, source, err = self.compile('7 MENU\nBEGIN\n POPUP "&Edit"\n BEGIN\n  MENUITEM "&Undo", 40001, GRAYED\n'
                                         '  MENUITEM SEPARATOR\n END\n MENUITEM "&Help", 40002\nEND\n')
        self.assertEqual(code, 0, err)
        self.assertIn('{4, 7, nullptr, nullptr, data0', source)
        data = bytes(int(b) for b in source.split("data0[] = {")[1].split("};")[0].replace("\n", "").split(",") if b.strip())
        self.assertEqual(data.decode(), "0\t16\t0\t&Edit\n1\t1\t40001\t&Undo\n1\t2048\t0\t\n0\t0\t40002\t&Help\n")

    def test_errors_name_the_file_and_line(self):
        cases = [
            ('\n\n1 ACCELERATORS\nBEGIN\nEND\n', "test.rc:3: error: unsupported statement 'ACCELERATORS'"),
            ('1 MENU\nBEGIN\n MENUITEM "a" 5\nEND\n', "test.rc:3: error: expected ','"),
            ('#include "missing.h"\n', "test.rc:1: error: cannot find include file missing.h"),
            ('#define F(x) x\n', "test.rc:1: error: function-like macros are not supported"),
            ('STRINGTABLE\nBEGIN\n 1 "open\n', "test.rc:3: error: unterminated string"),
            ('1 CURSOR "nowhere.cur"\n', "test.rc:1: error: cannot find file nowhere.cur"),
            ('#ifdef X\n', "error: missing #endif"),
            ('STRINGTABLE { 1 "a"\n 1 "b" }\n', "test.rc:2: error: string 1 defined twice"),
        ]
        for script, message in cases:
            code, source, err = self.compile(script)
            self.assertEqual(code, 1, script)
            self.assertIn(message, err)
            self.assertEqual(source, "")


if __name__ == "__main__":
    unittest.main()
