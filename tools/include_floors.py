#!/usr/bin/env python3
"""Checks that the code's includes point down the floors, never up.

The floors are read from the layout table of HACKING.md (columns "floor",
"folder" and "by name"), so that the table is the one place they are
written. A file belongs to the longest folder of the table that holds it;
it may include from its own floor and below. Folders whose floor is "-"
(tests, tools, benchmarks, fuzz targets) are not checked, and no floor may
include from them. A folder marked "never" in the "by name" column looks up
no object by name (findChild/findChildren with a name, objectName() compared
with a literal): code below the windows reaches a widget through a named
operation, not by asking for its name.

The links follow the same floors: a library of a folder (the "target(s)"
column names them) links libraries of its own floor and below, as its
CMakeLists.txt says in `tarvik_folder_library` or `target_link_libraries`,
so that no lower library drags a higher one (a Widgets layer, say) into
every program that uses it.

Usage: include_floors.py [source root]   (exit 1 on any finding)
"""

import os
import re
import subprocess
import sys

# Files that break a rule for now, each with the reason it may
# ("folder/file.h": "why").
AUSNAHMEN = {
    "printing/druckdialog_widgets.cpp": "Qt's print dialog names its file line and output row only by their "
    "object names (no API reaches them); the file looks up none of its own widgets by name",
}

QUELLEN = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')

# A lookup by name: findChild/findChildren whose first argument is a name
# (not empty, not only the search options), and objectName() compared with
# a string literal.
FIND = re.compile(r"\bfindChild(?:ren)?\b")
LITERAL = r'(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView|QByteArray)\s*\(\s*)?(?:u8|u|L)?"'
NAME_VERGLEICH = [
    re.compile(r"objectName\s*\(\s*\)\s*(?:==|!=)\s*" + LITERAL),
    re.compile(r'"\s*\)?\s*(?:==|!=)\s*[\w.>()\-\s]*?objectName\s*\(\s*\)'),
    re.compile(r"objectName\s*\(\s*\)\s*\.\s*(?:compare|startsWith|endsWith|contains)\s*\(\s*" + LITERAL),
]


def fehler(text):
    print("include_floors: " + text, file=sys.stderr)
    sys.exit(2)


def zellen(zeile):
    return [z.strip() for z in zeile.strip().strip("|").split("|")]


def lies_stockwerke(hacking, ziele=None):
    """The layout table: {folder: (floor or None, names forbidden)}; the
    targets of each folder go into `ziele` ({target: folder})."""
    try:
        with open(hacking, encoding="utf-8") as f:
            zeilen = f.read().splitlines()
    except OSError as e:
        fehler(f"cannot read {hacking}: {e}")
    try:
        start = zeilen.index("## Layout")
    except ValueError:
        fehler(f'{hacking} has no section "## Layout"')
    kopf = None
    ordner = {}
    for zeile in zeilen[start + 1:]:
        if zeile.startswith("## "):
            break
        if not zeile.startswith("|"):
            if kopf:
                break
            continue
        z = zellen(zeile)
        if kopf is None:
            kopf = [k.lower() for k in z]
            for noetig in ("floor", "folder", "by name"):
                if noetig not in kopf:
                    fehler(f'the layout table of {hacking} has no column "{noetig}"')
            continue
        if set(zeile) <= set("|-: "):
            continue
        werte = dict(zip(kopf, z))
        m = re.match(r"`([^`<]+)", werte.get("folder", ""))
        if not m:
            fehler(f"layout table row without a folder in backticks: {zeile}")
        name = m.group(1).rstrip("/")
        stock = werte.get("floor", "")
        if stock.isdigit():
            stock = int(stock)
        elif stock in ("-", "\u2014", ""):
            stock = None
        else:
            fehler(f'floor "{stock}" of {name}/ is neither a number nor "-"')
        ordner[name] = (stock, werte.get("by name", "").lower() == "never")
        if ziele is not None:
            for ziel in re.findall(r"`([A-Za-z_][\w]*)`", werte.get("target(s)", "")):
                ziele.setdefault(ziel, name)
    if not ordner:
        fehler(f"no layout table found in {hacking}")
    return ordner


def ordner_von(pfad, ordner):
    """The longest folder of the table that holds `pfad`, or None."""
    teile = pfad.split("/")
    for n in range(len(teile) - 1, 0, -1):
        kandidat = "/".join(teile[:n])
        if kandidat in ordner:
            return kandidat
    return None


def quelldateien(wurzel):
    """Source files, tracked or new, relative to the root with '/'."""
    try:
        aus = subprocess.run(["git", "-C", wurzel, "ls-files", "--cached", "--others", "--exclude-standard"],
                             capture_output=True, text=True, check=True).stdout.splitlines()
        return sorted(p for p in aus if p.endswith(QUELLEN) and os.path.isfile(os.path.join(wurzel, p)))
    except (OSError, subprocess.CalledProcessError):
        pass
    # Not a git work tree: walk it, leaving out build folders.
    gefunden = []
    for d, unter, dateien in os.walk(wurzel):
        rel = os.path.relpath(d, wurzel)
        unter[:] = [u for u in unter if not u.startswith(".") and not (rel == "." and u.startswith("build"))]
        for f in dateien:
            if f.endswith(QUELLEN):
                gefunden.append(os.path.normpath(os.path.join(rel, f)).replace(os.sep, "/"))
    return sorted(gefunden)


def ohne_kommentare(text):
    """The text with comments blanked out (line breaks and string literals kept)."""
    aus = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            aus.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            aus.append(text[i:j + 1])
            i = j + 1
        else:
            aus.append(c)
            i += 1
    return "".join(aus)


def erstes_argument(text, pos):
    """The first argument of the call whose name ends at `pos`, or None."""
    i = pos
    while i < len(text) and text[i].isspace():
        i += 1
    if i < len(text) and text[i] == "<":
        tiefe = 0
        while i < len(text):
            tiefe += {"<": 1, ">": -1}.get(text[i], 0)
            i += 1
            if tiefe == 0:
                break
        while i < len(text) and text[i].isspace():
            i += 1
    if i >= len(text) or text[i] != "(":
        return None
    tiefe, start = 0, i + 1
    for j in range(i, len(text)):
        if text[j] in "([{":
            tiefe += 1
        elif text[j] in ")]}":
            tiefe -= 1
            if tiefe == 0:
                return text[start:j].strip()
        elif text[j] == "," and tiefe == 1:
            return text[start:j].strip()
    return None


def sucht_nach_namen(text, pos):
    arg = erstes_argument(text, pos)
    if arg is None:
        return False
    return not (arg in ("", "{}", '""', "QString()", "QString{}") or arg.startswith("Qt::"))


LINK_AUFRUF = re.compile(r"\b(tarvik_folder_library|target_link_libraries)\s*\(([^()]*)\)", re.S)
LINK_WOERTER = {"PUBLIC", "PRIVATE", "INTERFACE", "DEPS", "WIDGET_DEPS"}


def link_funde(wurzel, ordner, ziele):
    """Links from a library to a library of a higher floor."""
    funde = []
    for name, (stock, _) in sorted(ordner.items()):
        if stock is None:
            continue
        datei = os.path.join(wurzel, name, "CMakeLists.txt")
        try:
            with open(datei, encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
        except OSError:
            continue
        for m in LINK_AUFRUF.finditer(text):
            woerter = m.group(2).split()
            if not woerter:
                continue
            quelle = woerter[0]
            for dep in woerter[1:]:
                if dep in LINK_WOERTER or dep not in ziele:
                    continue
                ziel = ziele[dep]
                ziel_stock = ordner[ziel][0]
                nr = text.count("\n", 0, m.start()) + 1
                if ziel_stock is None:
                    funde.append(f"{name}/CMakeLists.txt:{nr}: {quelle} links {dep} from {ziel}/, which has no floor")
                elif ziel_stock > stock:
                    funde.append(f"{name}/CMakeLists.txt:{nr}: {quelle} links {dep} from {ziel}/ (floor {ziel_stock}), "
                                 f"above {name}/ (floor {stock})")
    return funde


def main():
    wurzel = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    hacking = os.path.join(wurzel, "HACKING.md")
    ziele = {}
    ordner = lies_stockwerke(hacking, ziele)

    funde = link_funde(wurzel, ordner, ziele)
    for name in ordner:
        if not os.path.isdir(os.path.join(wurzel, name)):
            funde.append(f"HACKING.md: the layout table names {name}/, which does not exist")
    for pfad in AUSNAHMEN:
        if not os.path.isfile(os.path.join(wurzel, pfad)):
            funde.append(f"{pfad} is excepted in tools/include_floors.py but does not exist: remove the exception")

    for pfad in quelldateien(wurzel):
        eigen = ordner_von(pfad, ordner)
        if eigen is None:
            funde.append(f"{pfad}: its folder has no row in the layout table of HACKING.md")
            continue
        stock, ohne_namen = ordner[eigen]
        if stock is None or pfad in AUSNAHMEN:
            continue
        with open(os.path.join(wurzel, pfad), encoding="utf-8", errors="replace") as f:
            roh = f.read()
        for nr, zeile in enumerate(roh.splitlines(), 1):
            m = INCLUDE.match(zeile)
            if not m or "/" not in m.group(1):
                continue
            ziel = ordner_von(m.group(1), ordner)
            if ziel is None or ziel == eigen:
                continue
            ziel_stock = ordner[ziel][0]
            if ziel_stock is None:
                funde.append(f'{pfad}:{nr}: includes "{m.group(1)}" from {ziel}/, which has no floor '
                             f"({eigen}/ is floor {stock})")
            elif ziel_stock > stock:
                funde.append(f'{pfad}:{nr}: includes "{m.group(1)}" from {ziel}/ (floor {ziel_stock}), '
                             f"above {eigen}/ (floor {stock})")
        if ohne_namen:
            text = ohne_kommentare(roh)
            treffer = [m.start() for m in FIND.finditer(text) if sucht_nach_namen(text, m.end())]
            for muster in NAME_VERGLEICH:
                treffer += [m.start() for m in muster.finditer(text)]
            for nr in sorted({text.count("\n", 0, pos) + 1 for pos in treffer}):
                funde.append(f"{pfad}:{nr}: looks up an object by name, which {eigen}/ (floor {stock}) "
                             f"never does: {roh.splitlines()[nr - 1].strip()}")

    for f in funde:
        print(f)
    if funde:
        print(f"{len(funde)} finding(s); the floors are the layout table of HACKING.md", file=sys.stderr)
        return 1
    print(f"include floors: {len(ordner)} folders, no include or link points up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
