"""Tokens of resource scripts: comments, strings with their escapes, numbers, words and operators."""

import re


class RcError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where[0]}:{where[1]}: error: {message}")


class Token:
    def __init__(self, kind, value, where):
        self.kind, self.value, self.where = kind, value, where  # kind: str, num, id, op

    def is_op(self, *ops):
        return self.kind == "op" and self.value in ops

    def is_word(self, *words):
        return self.kind == "id" and self.value.upper() in words


TOKEN_RE = re.compile(r'\s*(?:(?P<str>")|(?P<num>0[xX][0-9a-fA-F]+|\d+)[uUlL]*|(?P<id>[A-Za-z_][A-Za-z0-9_]*)|'
                      r'(?P<op>&&|\|\||==|!=|<=|>=|[-+|~!(){},<>&]))')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "\\": "\\", '"': '"', "'": "'"}


def read_string(text, pos, where):
    """Reads the string literal whose opening quote is at pos; returns (value, position after it)."""
    out, i = [], pos + 1
    while True:
        if i >= len(text):
            raise RcError(where, "unterminated string")
        c = text[i]
        if c == '"':
            if i + 1 < len(text) and text[i + 1] == '"':
                out.append('"')
                i += 2
                continue
            return "".join(out), i + 1
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n in ESCAPES:
                out.append(ESCAPES[n])
                i += 2
            elif n in "xX":
                m = re.match(r"[0-9a-fA-F]{1,2}", text[i + 2:])
                if not m:
                    raise RcError(where, "bad \\x escape")
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
            elif n in "01234567":
                m = re.match(r"[0-7]{1,3}", text[i + 1:])
                out.append(chr(int(m.group(0), 8) & 0xFF))
                i += 1 + len(m.group(0))
            else:
                out.append(c)
                i += 1
            continue
        out.append(c)
        i += 1


def tokenize(text, where):
    tokens, pos = [], 0
    while True:
        while pos < len(text) and text[pos].isspace():
            pos += 1
        if pos >= len(text):
            return tokens
        m = TOKEN_RE.match(text, pos)
        if not m:
            raise RcError(where, f"unexpected character {text[pos]!r}")
        if m.group("str"):
            value, pos = read_string(text, m.start("str"), where)
            tokens.append(Token("str", value, where))
            continue
        if m.group("num"):
            tokens.append(Token("num", int(m.group("num"), 0), where))
        elif m.group("id"):
            tokens.append(Token("id", m.group("id"), where))
        else:
            tokens.append(Token("op", m.group("op"), where))
        pos = m.end()


def strip_comments(text):
    """Removes // and /* */ comments outside strings, keeping line breaks so line numbers stay right."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != "\n":
                if text[j] == '"' and not (j + 1 < n and text[j + 1] == '"'):
                    break
                j += 2 if text[j] in '\\"' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)
