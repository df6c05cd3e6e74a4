"""Statements of resource scripts: dialogs and their controls, file resources and string tables."""

import os

from .constants import (CONSTANTS, CONTROL_CLASSES, MEMORY_OPTIONS, MF_CHECKED, MF_GRAYED, MF_POPUP,
                        MF_SEPARATOR, RT_BITMAP, RT_DIALOG, RT_GROUP_CURSOR, RT_GROUP_ICON, RT_MENU, SHORT_CONTROLS,
                        WS_CHILD_VISIBLE)
from .lexer import RcError


class Parser:
    def __init__(self, tokens, pre, end_where=("<input>", 0)):
        self.tokens, self.pos, self.pre, self.end_where = tokens, 0, pre, end_where

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else None

    def where(self):
        t = self.peek()
        return t.where if t else (self.tokens[-1].where if self.tokens else self.end_where)

    def next(self, what="a value"):
        t = self.peek()
        if t is None:
            raise RcError(self.where(), f"unexpected end of script, expected {what}")
        self.pos += 1
        return t

    def expect_op(self, op):
        t = self.next(f"'{op}'")
        if not t.is_op(op):
            raise RcError(t.where, f"expected '{op}', found {t.value!r}")

    def comma(self):
        self.expect_op(",")

    def optional_comma(self):
        t = self.peek()
        if t is not None and t.is_op(","):
            self.pos += 1
            return True
        return False

    def expand(self, token, seen=()):
        """Macro expansion of one identifier, recursively."""
        if token.kind != "id" or token.value not in self.pre.macros or token.value in seen:
            return [token]
        out = []
        for t in self.pre.macros[token.value]:
            out.extend(self.expand(t, seen + (token.value,)))
        return out

    def primary(self):
        t = self.next()
        if t.kind == "id" and t.value in self.pre.macros:
            self.tokens[self.pos:self.pos] = self.expand(t)
            return self.primary()
        if t.kind == "num":
            return t.value
        if t.kind == "id" and t.value in CONSTANTS:
            return CONSTANTS[t.value]
        if t.is_op("("):
            v = self.value()
            self.expect_op(")")
            return v
        if t.is_op("-"):
            return -self.primary()
        if t.is_op("~"):
            return ~self.primary()
        raise RcError(t.where, f"expected a number, found {t.value!r}")

    def value(self, base=0):
        """An expression of | + - and NOT terms, applied to base (a statement's default style)."""
        acc, op = base, "|"
        while True:
            negate = self.peek() is not None and self.peek().is_word("NOT")
            if negate:
                self.pos += 1
            v = self.primary()
            if negate:
                acc &= ~v
            elif op == "|":
                acc |= v
            elif op == "+":
                acc += v
            else:
                acc -= v
            t = self.peek()
            if t is None or not t.is_op("|", "+", "-"):
                return acc
            op = self.next().value

    def string(self):
        t = self.next("a string")
        if t.kind == "id" and t.value in self.pre.macros:
            self.tokens[self.pos:self.pos] = self.expand(t)
            return self.string()
        if t.kind != "str":
            raise RcError(t.where, f"expected a string, found {t.value!r}")
        return t.value

    def resource_name(self):
        """A number (or an expression of defined numbers), else a word naming the resource by string."""
        t = self.peek()
        if t is not None and t.kind == "id" and t.value not in self.pre.macros and t.value not in CONSTANTS:
            self.pos += 1
            return None, t.value.upper()
        if t is not None and t.kind == "str":
            self.pos += 1
            return None, t.value.upper()
        return self.value(), None

    def begin(self):
        t = self.next("BEGIN")
        if not (t.is_op("{") or t.is_word("BEGIN")):
            raise RcError(t.where, f"expected BEGIN, found {t.value!r}")

    def at_end(self):
        t = self.peek()
        if t is not None and (t.is_op("}") or t.is_word("END")):
            self.pos += 1
            return True
        return False

    def skip_memory_options(self):
        while self.peek() is not None and self.peek().is_word(*MEMORY_OPTIONS):
            self.pos += 1


def parse(tokens, pre, script_dir):
    p = Parser(tokens, pre)
    resources, strings = [], {}
    while p.peek() is not None:
        t = p.peek()
        if t.is_word("STRINGTABLE"):
            p.next()
            parse_stringtable(p, strings)
            continue
        if t.is_word("LANGUAGE"):
            p.next()
            p.value()
            p.comma()
            p.value()
            continue
        where = t.where
        name_id, name = p.resource_name()
        kind = p.next("a resource type")
        if kind.is_word("DIALOG", "DIALOGEX"):
            resources.append((RT_DIALOG, name_id, name, parse_dialog(p, kind.value.upper() == "DIALOGEX"), where))
        elif kind.is_word("MENU", "MENUEX"):
            p.skip_memory_options()
            lines = []
            parse_menu(p, 0, lines)
            resources.append((RT_MENU, name_id, name, "".join(lines).encode("latin-1"), where))
        elif kind.is_word("CURSOR", "ICON", "BITMAP"):
            p.skip_memory_options()
            file_name = p.string()
            path = find_file(file_name, script_dir, pre.include_dirs, kind.where)
            pre.dependencies.append(path)
            with open(path, "rb") as f:
                data = f.read()
            type_id = {"CURSOR": RT_GROUP_CURSOR, "ICON": RT_GROUP_ICON, "BITMAP": RT_BITMAP}[kind.value.upper()]
            resources.append((type_id, name_id, name, data, where))
        else:
            raise RcError(kind.where, f"unsupported statement {kind.value!r}")
    seen = set()
    for type_id, name_id, name, _, where in resources:
        key = (type_id, name_id, name)
        if key in seen:
            raise RcError(where, f"resource {name if name else name_id} defined twice")
        seen.add(key)
    return resources, strings


def parse_stringtable(p, strings):
    p.skip_memory_options()
    p.begin()
    while not p.at_end():
        where = p.where()
        sid = p.value()
        p.optional_comma()
        text = p.string()
        if not 0 <= sid <= 0xFFFF:
            raise RcError(where, f"string id {sid} out of range")
        if sid in strings:
            raise RcError(where, f"string {sid} defined twice")
        strings[sid] = text


MENU_OPTIONS = {"GRAYED": MF_GRAYED, "CHECKED": MF_CHECKED, "INACTIVE": 0x4, "MENUBARBREAK": 0x20,
                "MENUBREAK": 0x40, "HELP": 0x4000}


def parse_menu(p, depth, lines):
    """Items as lines "depth<TAB>flags<TAB>id<TAB>text", depth first, as src/menus.cpp reads them."""
    p.begin()
    while not p.at_end():
        t = p.next("a menu item")
        if t.is_word("MENUITEM"):
            if p.peek() is not None and p.peek().is_word("SEPARATOR"):
                p.next()
                lines.append(f"{depth}\t{MF_SEPARATOR}\t0\t\n")
                continue
            text = p.string()
            p.comma()
            item_id = p.value()
            flags = 0
            while p.optional_comma():
                option = p.next("a menu option")
                if not option.is_word(*MENU_OPTIONS):
                    raise RcError(option.where, f"unknown menu option {option.value!r}")
                flags |= MENU_OPTIONS[option.value.upper()]
            lines.append(f"{depth}\t{flags}\t{item_id}\t{text}\n")
        elif t.is_word("POPUP"):
            text = p.string()
            flags = MF_POPUP
            while p.optional_comma():
                option = p.next("a menu option")
                if not option.is_word(*MENU_OPTIONS):
                    raise RcError(option.where, f"unknown menu option {option.value!r}")
                flags |= MENU_OPTIONS[option.value.upper()]
            lines.append(f"{depth}\t{flags}\t0\t{text}\n")
            parse_menu(p, depth + 1, lines)
        else:
            raise RcError(t.where, f"expected MENUITEM or POPUP, found {t.value!r}")


def parse_dialog(p, extended):
    dialog = {"extended": extended, "caption": "", "font": (0, ""), "style": None, "exstyle": 0,
              "controls": []}
    rect = [p.value()]
    for _ in range(3):
        p.comma()
        rect.append(p.value())
    if extended and p.optional_comma():
        p.value()  # help id
    dialog["rect"] = rect
    while True:
        t = p.peek()
        if t is None:
            raise RcError(p.where(), "dialog without BEGIN")
        if t.is_op("{") or t.is_word("BEGIN"):
            break
        p.next()
        word = t.value.upper() if t.kind == "id" else ""
        if word == "STYLE":
            dialog["style"] = p.value()
        elif word == "EXSTYLE":
            dialog["exstyle"] = p.value()
        elif word == "CAPTION":
            dialog["caption"] = p.string()
        elif word == "FONT":
            size = p.value()
            p.comma()
            face = p.string()
            while p.optional_comma():
                p.value()  # weight, italic, character set
            dialog["font"] = (size, face)
        elif word in ("CLASS", "MENU"):
            p.next()
        elif word == "LANGUAGE":
            p.value()
            p.comma()
            p.value()
        elif word in ("CHARACTERISTICS", "VERSION"):
            p.value()
        else:
            raise RcError(t.where, f"unsupported dialog option {t.value!r}")
    # Without a STYLE a dialog is a bordered pop-up with a system menu; CAPTION and FONT add their bits.
    style = dialog["style"] if dialog["style"] is not None else 0x80880000
    if dialog["caption"]:
        style |= CONSTANTS["WS_CAPTION"]
    if dialog["font"][1]:
        style |= CONSTANTS["DS_SETFONT"]
    dialog["style"] = style
    p.begin()
    while not p.at_end():
        dialog["controls"].append(parse_control(p))
    return dialog


def parse_control(p):
    t = p.next("a control")
    word = t.value.upper() if t.kind == "id" else ""
    control = {"text": "", "text_id": 0, "exstyle": 0}
    if word in SHORT_CONTROLS:
        control["class"], default = SHORT_CONTROLS[word]
        if word != "EDITTEXT":
            control["text"] = p.string()
            p.comma()
        control["id"] = p.value()
        control["rect"] = read_rect(p)
        control["style"] = WS_CHILD_VISIBLE | (p.value(default) if p.optional_comma() else default)
        if p.optional_comma():
            control["exstyle"] = p.value()
    elif word == "CONTROL":
        if p.peek() is not None and p.peek().kind == "str":
            control["text"] = p.string()
        else:
            control["text_id"] = p.value()
        p.comma()
        control["id"] = p.value()
        p.comma()
        cls = p.next("a control class")
        if cls.kind == "str":
            control["class"] = cls.value
        elif cls.kind == "id" and cls.value.upper() in CONTROL_CLASSES:
            control["class"] = CONTROL_CLASSES[cls.value.upper()]
        else:
            raise RcError(cls.where, f"unknown control class {cls.value!r}")
        p.comma()
        control["style"] = WS_CHILD_VISIBLE | p.value()
        control["rect"] = read_rect(p)
        if p.optional_comma():
            control["exstyle"] = p.value()
    else:
        raise RcError(t.where, f"unsupported control {t.value!r}")
    return control


def read_rect(p):
    rect = []
    for _ in range(4):
        p.comma()
        rect.append(p.value())
    return rect


def find_file(name, script_dir, include_dirs, where):
    for folder in [script_dir] + include_dirs:
        candidate = os.path.join(folder, name.replace("\\", "/"))
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    raise RcError(where, f"cannot find file {name}")
