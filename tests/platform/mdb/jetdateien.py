#!/usr/bin/env python3
"""Writes the two small Access files the reader tests read: jet3.mdb
(Jet 3, 2 KiB pages, text in CP1252) and jet4.mdb (Jet 4, 4 KiB pages, text
in UTF-16). Only what a reader needs is written: the header page, the
catalog table MSysObjects and one user table "Ventile" on one data page
each, and the pages' usage maps; no indexes, no free-space bookkeeping.

    python3 jetdateien.py [FOLDER]
"""
import struct
import sys
from pathlib import Path

LONG, DOUBLE, INT, TEXT, OLE = 0x04, 0x07, 0x03, 0x0A, 0x0B
FIXED_SIZE = {LONG: 4, DOUBLE: 8, INT: 2}

# (name, type, text width); the catalog names the columns a reader looks up.
KATALOG = [("Id", LONG, 0), ("Name", TEXT, 255), ("Type", INT, 0), ("Flags", LONG, 0), ("LvProp", OLE, 0)]
VENTILE = [("TAG", TEXT, 30), ("MEDIUM", TEXT, 50), ("DN", LONG, 0), ("KVS", DOUBLE, 0)]
ZEILEN = [
    ["FV-101", "Wasser", 50, 40.0],
    ["PV\t7\n2", "Öl \\ Gas", None, 2.5],
    ["", None, 0, None],
]

class Jet:
    def __init__(self, version):
        self.v4 = version == 4
        self.pg = 4096 if self.v4 else 2048

    def text(self, s):
        return s.encode("utf-16-le") if self.v4 else s.encode("cp1252")

    def header(self):
        p = bytearray(self.pg)
        p[0:4] = b"\x00\x01\x00\x00"
        p[4:20] = b"Standard Jet DB\x00"
        struct.pack_into("<I", p, 0x14, 1 if self.v4 else 0)
        # The key stored here is the data pages' cipher key, xor a constant:
        # this value means no cipher.
        struct.pack_into("<I", p, 0x3E, 0x4EBC8AFB)
        return bytes(p)

    def data_page(self, owner, rows):
        p = bytearray(self.pg)
        p[0], p[1] = 0x01, 0x01
        struct.pack_into("<I", p, 4, owner)
        rco = 0x0C if self.v4 else 0x08
        struct.pack_into("<H", p, rco, len(rows))
        end = self.pg
        for i, r in enumerate(rows):
            start = end - len(r)
            p[start:end] = r
            struct.pack_into("<H", p, rco + 2 + 2 * i, start)
            end = start
        struct.pack_into("<H", p, 2, end - (rco + 2 + 2 * len(rows)))
        return bytes(p)

    def usage_map(self, page):
        # Map type 0: first page, then one bit per page from there.
        return bytes([0]) + struct.pack("<I", page) + b"\x01"

    def tdef(self, columns, num_rows, map_row):
        v4 = self.v4
        var_cols = [c for c in columns if c[1] in (TEXT, OLE)]
        head = bytearray(63 if v4 else 43)
        head[0], head[1] = 0x02, 0x01
        head[2:4] = b"VC"
        off = (16, 40, 41, 43, 45, 47, 51, 55, 59) if v4 else (12, 20, 21, 23, 25, 27, 31, 35, 39)
        struct.pack_into("<I", head, off[0], num_rows)
        head[off[1]] = 0x4E
        struct.pack_into("<H", head, off[2], len(columns))
        struct.pack_into("<H", head, off[3], len(var_cols))
        struct.pack_into("<H", head, off[4], len(columns))
        struct.pack_into("<I", head, off[5], 0)
        struct.pack_into("<I", head, off[6], 0)
        struct.pack_into("<I", head, off[7], map_row)
        struct.pack_into("<I", head, off[8], map_row)
        body = bytearray()
        fixed = 0
        var = 0
        for num, (name, typ, width) in enumerate(columns):
            e = bytearray(25 if v4 else 18)
            is_fixed = typ not in (TEXT, OLE)
            size = FIXED_SIZE[typ] if is_fixed else width * (2 if v4 else 1)
            e[0] = typ
            o_num, o_var, o_row, o_flags, o_fixed, o_size = (5, 7, 9, 15, 21, 23) if v4 else (1, 3, 5, 13, 14, 16)
            struct.pack_into("<H", e, o_num, num)
            struct.pack_into("<H", e, o_var, 0 if is_fixed else var)
            struct.pack_into("<H", e, o_row, num)
            e[o_flags] = 0x03 if is_fixed else 0x02
            struct.pack_into("<H", e, o_fixed, fixed if is_fixed else 0)
            struct.pack_into("<H", e, o_size, size)
            if is_fixed:
                fixed += size
            else:
                var += 1
            body += e
        for name, _, _ in columns:
            t = self.text(name)
            body += struct.pack("<H", len(t)) + t if v4 else bytes([len(t)]) + t
        p = bytearray(self.pg)
        tdef = head + body
        p[0:len(tdef)] = tdef
        struct.pack_into("<I", p, 8, len(tdef) - 8)
        return bytes(p)

    def row(self, columns, values):
        n = len(columns)
        fixed = bytearray()
        var = []
        mask = bytearray((n + 7) // 8)
        for i, ((name, typ, _), v) in enumerate(zip(columns, values)):
            if v is not None:
                mask[i // 8] |= 1 << (i % 8)
            if typ == OLE:
                var.append(b"")
            elif typ == TEXT:
                var.append(b"" if v is None else self.text(v))
            elif typ == DOUBLE:
                fixed += struct.pack("<d", v or 0.0)
            elif typ == INT:
                fixed += struct.pack("<h", v or 0)
            else:
                fixed += struct.pack("<i", v or 0)
        w = 2 if self.v4 else 1
        r = bytearray(struct.pack("<H", n) if self.v4 else bytes([n])) + fixed
        offsets = []
        for t in var:
            offsets.append(len(r))
            r += t
        offsets.append(len(r))
        for o in reversed(offsets):  # the end of the data first
            r += struct.pack("<H", o) if self.v4 else bytes([o])
        r += struct.pack("<H", len(var)) if self.v4 else bytes([len(var)])
        return bytes(r + mask)

    def file(self):
        # Pages: 0 header, 1 usage maps, 2 catalog definition, 3 catalog
        # rows, 4 "Ventile" definition, 5 its rows.
        catalog_rows = [
            [4, "Ventile", 1, 0, None],
            [1, "MSysACEs", 1, -2147483646, None],  # a system table, by its flags
            [1, "MSysHidden", 1, 0, None],  # left out by its name alone
        ]
        pages = [
            self.header(),
            self.data_page(0, [self.usage_map(3), self.usage_map(5)]),
            self.tdef(KATALOG, len(catalog_rows), (1 << 8) | 0),
            self.data_page(2, [self.row(KATALOG, r) for r in catalog_rows]),
            self.tdef(VENTILE, len(ZEILEN), (1 << 8) | 1),
            self.data_page(4, [self.row(VENTILE, r) for r in ZEILEN]),
        ]
        return b"".join(pages)


if __name__ == "__main__":
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    for v in (3, 4):
        (out / f"jet{v}.mdb").write_bytes(Jet(v).file())
