#!/usr/bin/env python3
"""Writes common/cp932_table.cpp: CP932 as glibc's iconv has it, as tables.

The programs turn their CP932 texts into UTF-8 and UTF-8 sources into CP932
on every system they build for, WebAssembly's too, whose C library has no
CP932; the tables are read once from the iconv of the machine that runs this
script (glibc's "CP932", not "SHIFT_JIS", whose 0x5C is a yen sign) and kept
in the tree. Run it again only to check them or after a change of layout:

    python3 scripts/make_cp932_table.py > common/cp932_table.cpp

It asks iconv about every byte, every pair of a lead byte and a second byte,
and every code point, and stops with a message if the answers do not have the
shape that common/cp932_table.h describes.
"""

import ctypes
import ctypes.util
import errno
import sys

NONE = 0xFFFF  # no character: U+FFFF is none of CP932's
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = list(range(0x40, 0xFD))


class Iconv:
    def __init__(self, to_code, from_code):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.libc.iconv_open.restype = ctypes.c_void_p
        self.libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.libc.iconv.restype = ctypes.c_size_t
        pointer = ctypes.POINTER(ctypes.c_char_p)
        size = ctypes.POINTER(ctypes.c_size_t)
        self.libc.iconv.argtypes = [ctypes.c_void_p, pointer, size, pointer, size]
        self.handle = self.libc.iconv_open(to_code.encode(), from_code.encode())
        if self.handle == ctypes.c_void_p(-1).value:
            sys.exit(f"make_cp932_table.py: iconv has no conversion from {from_code} to {to_code}")

    def convert(self, data):
        """The bytes that `data` becomes, or None if iconv refuses it."""
        self.libc.iconv(self.handle, None, None, None, None)
        out = ctypes.create_string_buffer(16)
        in_pointer, in_left = ctypes.c_char_p(data), ctypes.c_size_t(len(data))
        out_pointer, out_left = ctypes.cast(out, ctypes.c_char_p), ctypes.c_size_t(16)
        result = self.libc.iconv(self.handle, ctypes.byref(in_pointer), ctypes.byref(in_left),
                                 ctypes.byref(out_pointer), ctypes.byref(out_left))
        if result == ctypes.c_size_t(-1).value:
            if ctypes.get_errno() not in (errno.EILSEQ, errno.EINVAL):
                sys.exit(f"make_cp932_table.py: iconv failed on {data.hex()}")
            return None
        return out.raw[:16 - out_left.value]


def check(condition, message):
    if not condition:
        sys.exit(f"make_cp932_table.py: {message}")


def code_of(utf32):
    check(utf32 is not None and len(utf32) == 4, "a CP932 character became more than one code point")
    code = int.from_bytes(utf32, "big")
    check(code < 0x10000 and code != NONE, f"U+{code:04X} is outside the table's 16 bits")
    return code


def read_tables():
    decode = Iconv("UTF-32BE", "CP932")
    single = []
    for byte in range(256):
        utf32 = decode.convert(bytes([byte]))
        single.append(NONE if utf32 is None else code_of(utf32))
        check(byte not in LEADS or utf32 is None, f"lead byte {byte:02X} forms a character alone")
    double = []
    for lead in LEADS:
        row = []
        for trail in range(256):
            utf32 = decode.convert(bytes([lead, trail]))
            if trail not in TRAILS:
                check(utf32 is None, f"{lead:02X}{trail:02X} has a second byte outside 40-FC")
                continue
            row.append(NONE if utf32 is None else code_of(utf32))
        double.append(row)

    encode = Iconv("CP932", "UTF-32BE")
    forms = {}
    dropped = []
    for code in range(0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        cp932 = encode.convert(code.to_bytes(4, "big"))
        if cp932 is None:
            continue
        if cp932 == b"":
            dropped.append(code)
        elif code < 0x80:
            check(cp932 == bytes([code]), f"U+{code:04X} is not its ASCII byte")
        else:
            check(code < 0x10000 and len(cp932) <= 2, f"U+{code:04X} has an unexpected form")
            forms[code] = int.from_bytes(cp932, "big")
    check(dropped == list(range(dropped[0], dropped[-1] + 1)) if dropped else True,
          "the code points written as nothing are not one range")
    for code, value in forms.items():
        # Every form reads back as a character, if not always as the same one.
        if value < 0x100:
            check(single[value] != NONE, f"U+{code:04X} becomes a byte that forms nothing")
        else:
            lead, trail = value >> 8, value & 0xFF
            check(double[LEADS.index(lead)][TRAILS.index(trail)] != NONE, f"U+{code:04X} reads back as nothing")
    return single, double, forms, (dropped[0], dropped[-1]) if dropped else (1, 0)


def first_readings(single, double):
    """Each character beyond ASCII and the first sequence that reads as it:
    the single bytes in order, then each lead byte's pairs in order."""
    first = {}
    for byte in range(0x80, 0x100):
        if single[byte] != NONE:
            first.setdefault(single[byte], byte)
    for lead, row in zip(LEADS, double):
        for trail, code in zip(TRAILS, row):
            if code != NONE:
                first.setdefault(code, (lead << 8) | trail)
    return {code: value for code, value in first.items() if code >= 0x80}


def other_forms(single, double, forms):
    """The forms that are not the first reading of their character: all that
    the programs must keep beside the reading tables to write CP932."""
    first = first_readings(single, double)
    check(set(first) <= set(forms), "a character that CP932 reads has no form")
    return {code: value for code, value in forms.items() if first.get(code) != value}


def hex_rows(values, per_row, digits):
    items = [f"0x{value:0{digits}X}" for value in values]
    for start in range(0, len(items), per_row):
        yield "    " + ", ".join(items[start:start + per_row]) + ","


def main():
    single, double, forms, dropped = read_tables()
    others = other_forms(single, double, forms)
    out = [
        "// Made by scripts/make_cp932_table.py from glibc's iconv; do not edit.",
        "// Checked by tests/common/cp932_table_test.cpp.",
        '#include "common/cp932_table.h"',
        "",
        "// clang-format off",
        "namespace tone::cp932 {",
        "",
        "const char16_t kSingleBytes[256] = {",
        *hex_rows(single, 12, 4),
        "};",
        "",
        "const char16_t kTwoBytes[kLeadCount][kTrailCount] = {",
    ]
    for lead, row in zip(LEADS, double):
        out.append(f"    // {lead:02X}")
        out.append("    {")
        out.extend("    " + line for line in hex_rows(row, 12, 4))
        out.append("    },")
    out += [
        "};",
        "",
        f"const Form kOtherForms[kOtherFormCount] = {{",
    ]
    pairs = [f"{{0x{code:04X}, 0x{value:04X}}}" for code, value in sorted(others.items())]
    for start in range(0, len(pairs), 6):
        out.append("    " + ", ".join(pairs[start:start + 6]) + ",")
    out += [
        "};",
        "",
        f"const CodeRange kWrittenAsNothing = {{0x{dropped[0]:X}, 0x{dropped[1]:X}}};",
        "",
        "}  // namespace tone::cp932",
        "// clang-format on",
    ]
    # The table's size is fixed in the header: a different iconv that
    # changes it fails the build instead of reading past the end.
    out.insert(7, f"static_assert(kOtherFormCount == {len(others)}, \"the header's kOtherFormCount\");")
    out.insert(8, "")
    print("\n".join(out))


if __name__ == "__main__":
    main()
