"""The preprocessor of resource scripts: macros, includes and conditional sections."""

import os
import re

from .constants import HEADER_EXTENSIONS, WINDOWS_HEADERS
from .lexer import RcError, strip_comments, tokenize
from .parser import Parser


class Preprocessor:
    def __init__(self, include_dirs):
        self.include_dirs = include_dirs
        self.macros = {}  # name -> token list
        self.dependencies = []

    def run(self, path, tokens, depth=0):
        if depth > 32:
            raise RcError((path, 1), "includes nested too deeply")
        self.dependencies.append(path)
        try:
            with open(path, encoding="latin-1") as f:
                text = strip_comments(f.read().replace("\\\n", ""))
        except OSError as e:
            raise RcError((path, 1), f"cannot read: {e.strerror}")
        header = os.path.splitext(path)[1].lower() in HEADER_EXTENSIONS
        active = [True]  # one entry per open conditional: is this branch taken
        taken = [True]   # has any branch of it been taken
        for number, line in enumerate(text.split("\n"), 1):
            where = (path, number)
            stripped = line.strip()
            if stripped.startswith("#"):
                self.directive(stripped[1:].strip(), where, path, tokens, active, taken, depth)
            elif all(active) and not header and stripped:
                tokens.extend(tokenize(line, where))
        if len(active) != 1:
            raise RcError((path, number), "missing #endif")

    def directive(self, text, where, path, tokens, active, taken, depth):
        m = re.match(r"(\w*)\s*(.*)$", text)
        name, rest = m.group(1), m.group(2).strip()
        if name in ("ifdef", "ifndef"):
            cond = (rest.split()[0] in self.macros) if rest else False
            cond = cond if name == "ifdef" else not cond
            active.append(cond)
            taken.append(cond)
        elif name == "if":
            cond = all(active) and self.condition(rest, where)
            active.append(cond)
            taken.append(cond)
        elif name == "elif":
            if len(active) == 1:
                raise RcError(where, "#elif without #if")
            cond = not taken[-1] and all(active[:-1]) and self.condition(rest, where)
            active[-1] = cond
            taken[-1] = taken[-1] or cond
        elif name == "else":
            if len(active) == 1:
                raise RcError(where, "#else without #if")
            active[-1] = not taken[-1]
            taken[-1] = True
        elif name == "endif":
            if len(active) == 1:
                raise RcError(where, "#endif without #if")
            active.pop()
            taken.pop()
        elif not all(active):
            return
        elif name == "define":
            m = re.match(r"([A-Za-z_][A-Za-z0-9_]*)(\(?)\s*(.*)$", rest)
            if not m:
                raise RcError(where, "bad #define")
            if m.group(2):
                raise RcError(where, "function-like macros are not supported")
            self.macros[m.group(1)] = tokenize(m.group(3), where)
        elif name == "undef":
            self.macros.pop(rest.split()[0] if rest else "", None)
        elif name == "include":
            if rest.startswith("<"):
                return  # system headers: their constants are built in
            m = re.match(r'"([^"]+)"', rest)
            if not m:
                raise RcError(where, "bad #include")
            if m.group(1).lower() in WINDOWS_HEADERS:
                return
            self.run(self.find_include(m.group(1), path, where), tokens, depth + 1)
        elif name == "pragma" or name == "":
            return
        elif name == "error":
            raise RcError(where, f"#error {rest}")
        else:
            raise RcError(where, f"unsupported directive #{name}")

    def find_include(self, name, including, where):
        for folder in [os.path.dirname(including)] + self.include_dirs:
            candidate = os.path.join(folder, name)
            if os.path.isfile(candidate):
                return os.path.normpath(candidate)
        raise RcError(where, f"cannot find include file {name}")

    def condition(self, text, where):
        """Evaluates a #if expression by translating its tokens to a Python expression."""
        tokens, out, i = tokenize(text, where), [], 0
        while i < len(tokens):
            t = tokens[i]
            if t.is_word("DEFINED"):
                j = i + 1
                paren = j < len(tokens) and tokens[j].is_op("(")
                j += 1 if paren else 0
                if j >= len(tokens) or tokens[j].kind != "id":
                    raise RcError(where, "bad defined()")
                out.append("1" if tokens[j].value in self.macros else "0")
                i = j + (2 if paren else 1)
                continue
            if t.kind == "num":
                out.append(str(t.value))
            elif t.kind == "id":
                out.append(str(self.evaluate(t.value, where)) if t.value in self.macros else "0")
            elif t.kind == "op":
                out.append({"&&": " and ", "||": " or ", "!": " not "}.get(t.value, t.value))
            else:
                raise RcError(where, "strings are not allowed in #if")
            i += 1
        try:
            return bool(eval("".join(out), {"__builtins__": {}}, {}))
        except Exception:
            raise RcError(where, f"cannot evaluate #if {text}")

    def evaluate(self, name, where):
        return Parser(list(self.macros[name]), self, where).value()
