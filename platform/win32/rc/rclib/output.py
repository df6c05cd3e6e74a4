"""Writing the resource section as C++ source (layout: include/win32sim/resources.h)."""

import os

from .constants import RT_DIALOG


def c_string(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\t":
            out.append("\\t")
        elif code < 0x20 or code >= 0x7F or ch == "?":
            out.append("\\%03o" % (code & 0xFF))  # octal, so a following digit cannot extend it
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def u32(v):
    return "0x%08Xu" % (v & 0xFFFFFFFF)


def generate(source, resources, strings):
    lines = [f"// Resource section compiled by rc.py from {os.path.basename(source)}. Do not edit.",
             "#include <win32sim/resources.h>", "", "namespace {", ""]
    entries = []
    for index, (type_id, name_id, name, payload, _) in enumerate(resources):
        dialog, data, size = "nullptr", "nullptr", 0
        if type_id == RT_DIALOG:
            controls = payload["controls"]
            if controls:
                lines.append(f"const Win32simDialogControl controls{index}[] = {{")
                for c in controls:
                    x, y, cx, cy = c["rect"]
                    lines.append(f"    {{{c_string(c['class'])}, {c_string(c['text'])}, {c['text_id']}, {c['id']}, "
                                 f"{u32(c['style'])}, {u32(c['exstyle'])}, {x}, {y}, {cx}, {cy}}},")
                lines.append("};")
            x, y, cx, cy = payload["rect"]
            size_pt, face = payload["font"]
            lines.append(f"const Win32simDialogTemplate dialog{index} = {{{int(payload['extended'])}, "
                         f"{c_string(payload['caption'])}, {c_string(face)}, {size_pt}, {u32(payload['style'])}, "
                         f"{u32(payload['exstyle'])}, {x}, {y}, {cx}, {cy}, {len(controls)}, "
                         f"{'controls%d' % index if controls else 'nullptr'}}};")
            dialog = f"&dialog{index}"
        elif payload:
            lines.append(f"const unsigned char data{index}[] = {{")
            for start in range(0, len(payload), 24):
                lines.append("    " + ", ".join(str(b) for b in payload[start:start + 24]) + ",")
            lines.append("};")
            data, size = f"data{index}", len(payload)
        entries.append(f"    {{{type_id}, {name_id if name_id is not None else 0}, "
                       f"{c_string(name) if name else 'nullptr'}, {dialog}, {data}, {size}ul}},")
    if entries:
        lines += ["", "const Win32simResource resources[] = {"] + entries + ["};"]
    if strings:
        lines += ["", "const Win32simString strings[] = {"]
        lines += [f"    {{{sid}u, {c_string(text)}}}," for sid, text in sorted(strings.items())]
        lines.append("};")
    lines += ["", "}  // namespace", "",
              'extern "C" __attribute__((visibility("default"))) const Win32simResourceSection '
              "win32sim_resource_section = {",
              f"    WIN32SIM_RESOURCE_SECTION_VERSION, {len(entries)}, {'resources' if entries else 'nullptr'}, "
              f"{len(strings)}, {'strings' if strings else 'nullptr'}}};", ""]
    return "\n".join(lines)
