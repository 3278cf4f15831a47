#!/usr/bin/env python3
"""A seeded random walk through Tarvik as a careless user: keys, clicks,
menu commands, answers to whatever box is up and its help, values typed into
fields and position files opened, on a real X display (Xvfb) with a window
manager (openbox), for a number of actions or seconds. Each start of the
program checks that a left click reaches it.

    tools/zufallsweg.py --bin build-asan/bin --seed 7 --seconds 300
    tools/zufallsweg.py --bin build-asan/bin --replay /tmp/zufallsweg/7-.../aktionen.log

Every action goes to the run folder's aktionen.log (one JSON object a line:
seed, index, action) before it is sent; the same seed draws the same actions,
and --replay sends a log's actions again in order. The program runs with a
fresh HOME in the run folder and, through a private mount namespace, sees
every other folder read-only, so nothing it is made to save lands outside
that HOME. Helper programs it may start (xdg-open, lp, lpr) are stubs that
only note their call; CUPS points at a socket that does not exist.

The run fails (exit 1) when the program ends without being asked (a crash,
a sanitizer's stop), when it keeps a processor busy without pause for a
minute, or when, closed at the end as a user does (Escape, Alt+F4, "No" to
every save question), it does not end within the close limit or ends with a
sanitizer report. It then prints the log's tail and the program's stderr.
A clean end that an action asked for (the File menu's Exit) is noted and the
program started again.
"""

import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Menu bar mnemonics of both languages (File/Datei, Settings/Einstellungen,
# Position, Project/Projekt, Window/Fenster, Help/Hilfe) and a few that are
# none.
MENUE_BUCHSTABEN = "dfeoprwhsijx"
TASTEN = (
    list("abcdefghijklmnopqrstuvwxyz0123456789")
    + ["Tab", "shift+Tab", "Return", "Escape", "space", "BackSpace", "Delete", "Home", "End",
       "Prior", "Next", "Up", "Down", "Left", "Right", "comma", "period", "minus"]
    + ["F%d" % i for i in range(1, 13)]
)
STRG_TASTEN = list("abcdefghijklmnopqrstuvwxyz0123456789") + ["Tab", "Return", "F4", "F6"]
ALT_TASTEN = list("abcdefghijklmnopqrstuvwxyz0123456789") + ["Return", "Down", "Up"]
# The help of a message box: its Help button (Alt+H in both languages) or
# F1, then what a user does in the help window that opens, and how it ends
# (closed by the window manager, Escape, or left open behind the next
# action).
HILFE_OEFFNEN = ["alt+h", "alt+h", "F1"]
HILFE_TASTEN = ["alt+Left", "alt+Right", "alt+Up", "Tab", "shift+Tab", "Return", "space", "Down", "Up", "Next",
                "Prior", "F1", "ctrl+a", "ctrl+c", "alt+h"]
HILFE_ENDE = ["alt+F4", "alt+F4", "Escape", "", "Return"]
ANTWORTEN = ["Return", "Escape", "Tab Return", "space", "Right Return", "n", "y", "j", "alt+n", "alt+j",
             "alt+y", "Tab Tab Return", "shift+Tab Return"]
WERTE = ["7", "0", "-5", "1", "40", "45", "99999", "1e300", "1e-320", "0,5", "1.013", "12,5", "-0", "abc",
         "NaN", "inf", "", "1.2.3", "100000000000000000000", "x" * 300, "7 ", " ", "ü€", "-1e9", "0.0001",
         "3,5e2", "1..", "25", "DN 100", "%s"]
SANITIZER_TEXTE = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ERROR: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer")

# A window manager that focuses and raises what is clicked and knows one
# key, Alt+F4, so that a random key never starts a program of its own.
# A press is bound in the client's context only: openbox passes such a press
# on to the program, while one bound in the frame's context (which covers the
# client too) never reaches it. The start checks that a click arrives
# (Sitzung.klick_pruefen).
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""

STUB = """#!/bin/sh
# Stands in for a program Tarvik may start: notes the call, starts nothing.
echo "$(basename "$0") $*" >> "{aufrufe}"
exit 0
"""


class Lauffehler(Exception):
    pass


def fixtures():
    """Position files and templates a user might open, sorted so that a seed
    picks the same file on every machine."""
    muster = ["tests/**/fixtures/*.pos", "tests/**/fixtures/*.vor", "data/vor/*.vor",
              "fuzz/corpus/positionsdatei/*.pos", "fuzz/corpus/direktladen/*.pos"]
    dateien = set()
    for m in muster:
        dateien.update(os.path.relpath(p, REPO) for p in glob.glob(os.path.join(REPO, m), recursive=True))
    return sorted(dateien)


# ---- the actions -----------------------------------------------------------

def ziehe_aktion(r, dateien):
    """One action drawn from r alone (never from the program's state), so that
    a seed always draws the same sequence."""
    w = r.random()
    if w < 0.04:
        return {"art": "hilfe", "oeffnen": r.choice(HILFE_OEFFNEN),
                "tasten": [r.choice(HILFE_TASTEN) for _ in range(r.randint(0, 3))],
                "ende": r.choice(HILFE_ENDE)}
    if w < 0.30:
        return {"art": "taste", "taste": r.choice(TASTEN)}
    if w < 0.37:
        return {"art": "taste", "taste": "ctrl+" + r.choice(STRG_TASTEN)}
    if w < 0.41:
        return {"art": "taste", "taste": "alt+" + r.choice(ALT_TASTEN)}
    if w < 0.56:
        ziel = "haupt" if r.random() < 0.5 else "oben"
        knopf = r.choice([1, 1, 1, 1, 1, 3])
        return {"art": "klick", "ziel": ziel, "fx": round(r.uniform(0.02, 0.98), 3),
                "fy": round(r.uniform(0.02, 0.98), 3), "knopf": knopf,
                "doppelt": knopf == 1 and r.random() < 0.2}
    if w < 0.70:
        wege = []
        for _ in range(r.randint(0, 6)):
            wege.append(r.choice(["Down", "Down", "Down", "Right", "Left", "Up"]))
        return {"art": "menue", "buchstabe": r.choice(MENUE_BUCHSTABEN), "wege": wege,
                "ende": "Return" if r.random() < 0.75 else "Escape"}
    if w < 0.81:
        return {"art": "antwort", "tasten": r.choice(ANTWORTEN)}
    if w < 0.95:
        return {"art": "wert", "alles": r.random() < 0.7, "text": r.choice(WERTE),
                "danach": r.choice(["Tab", "Return", "", "shift+Tab"])}
    return {"art": "oeffnen", "datei": r.choice(dateien) if dateien else ""}


class Sitzung:
    """Xvfb, openbox and the program, with the run folder that holds them."""

    def __init__(self, args, laufordner):
        self.args = args
        self.lauf = laufordner
        self.home = os.path.join(laufordner, "home")
        self.xvfb = self.openbox = self.prog = None
        self.display = None
        self.haupt = None
        self.neustarts = 0

    # -- X --------------------------------------------------------------
    def env_x(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        return e

    def xdo(self, *argv, pruefen=False, zeit=10):
        try:
            p = subprocess.run(["xdotool", *argv], env=self.env_x(), capture_output=True, text=True,
                               timeout=zeit)
        except subprocess.TimeoutExpired:
            return ""
        if pruefen and p.returncode != 0:
            raise Lauffehler("xdotool %s: %s" % (" ".join(argv), p.stderr.strip()))
        return p.stdout.strip()

    def starte_x(self):
        if self.args.display != "auto":
            sperre = "/tmp/.X%s-lock" % self.args.display.lstrip(":")
            try:
                with open(sperre) as f:
                    os.kill(int(f.read().strip()), 0)
                raise Lauffehler("display %s is in use (%s)" % (self.args.display, sperre))
            except (OSError, ValueError):
                pass  # none, or left by a server that is gone: Xvfb takes it over
        rfd, wfd = os.pipe()
        argv = ["Xvfb", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"]
        if self.args.display == "auto":
            argv += ["-displayfd", str(wfd)]
        else:
            argv.insert(1, self.args.display)
        self.xvfb = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.lauf, "xvfb.log"), "w"),
                                     pass_fds=(wfd,), start_new_session=True)
        os.close(wfd)
        if self.args.display == "auto":
            nummer = b""
            while not nummer.endswith(b"\n"):
                teil = os.read(rfd, 16)
                if not teil:
                    raise Lauffehler("Xvfb did not start (see xvfb.log)")
                nummer += teil
            self.display = ":" + nummer.decode().strip()
        else:
            self.display = self.args.display
        os.close(rfd)
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=self.env_x(), capture_output=True).returncode == 0:
                break
            if self.xvfb.poll() is not None:
                raise Lauffehler("Xvfb on %s ended at once (display in use?)" % self.display)
            time.sleep(0.1)
        time.sleep(0.3)
        if self.xvfb.poll() is not None:
            raise Lauffehler("Xvfb on %s ended at once (display in use?)" % self.display)
        rc = os.path.join(self.lauf, "openbox-rc.xml")
        with open(rc, "w") as f:
            f.write(OPENBOX_RC)
        self.openbox = subprocess.Popen(["openbox", "--config-file", rc], env=self.env_x(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        time.sleep(0.5)

    # -- the program ----------------------------------------------------
    def einrichten(self, dateien):
        for d in ("home/.config", "home/Vorlagen", "home/positionen", "run", "tmp", "stubs"):
            os.makedirs(os.path.join(self.lauf, d), exist_ok=True)
        os.chmod(os.path.join(self.lauf, "run"), 0o700)
        for rel in dateien:
            ziel = os.path.join(self.home, "positionen", rel.replace("/", "__"))
            shutil.copyfile(os.path.join(REPO, rel), ziel)
        aufrufe = os.path.join(self.lauf, "aufrufe.log")
        for name in ("xdg-open", "lp", "lpr", "gio", "kde-open", "gnome-open", "sensible-browser", "x-www-browser"):
            pfad = os.path.join(self.lauf, "stubs", name)
            with open(pfad, "w") as f:
                f.write(STUB.format(aufrufe=aufrufe))
            os.chmod(pfad, 0o755)

    def programm_env(self):
        lauf = self.lauf
        e = {
            "PATH": os.path.join(lauf, "stubs") + ":/usr/local/bin:/usr/bin:/bin",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(lauf, "run"),
            "XDG_TEMPLATES_DIR": os.path.join(self.home, "Vorlagen"),
            "TMPDIR": os.path.join(lauf, "tmp"),
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": self.sprache, "LC_ALL": self.sprache,
            "CUPS_SERVER": os.path.join(lauf, "run", "kein-cups.sock"),
            "BROWSER": os.path.join(lauf, "stubs", "xdg-open"),
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "NO_AT_BRIDGE": "1",
            # As tools/test-sanitized.sh, less strict_string_checks: the X
            # keyboard library's strndup of a reply that ends without a NUL
            # stops every start on a real display.
            "ASAN_OPTIONS": "halt_on_error=1:abort_on_error=0:detect_leaks=1",
            "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
            "LSAN_OPTIONS": "suppressions=" + os.path.join(REPO, "tools", "lsan.supp"),
        }
        for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if os.environ.get(k):
                e[k] += ":" + os.environ[k]
        e["ASAN_OPTIONS"] += ":strict_string_checks=0"
        return e

    def starte_programm(self):
        programm = os.path.join(os.path.abspath(self.args.bin), "tarvik")
        if self.args.ohne_sandkasten:
            argv = [programm]
        else:
            # Everything but the run folder read-only for the program alone.
            innen = 'mount --bind "$1" "$1" && mount -o remount,bind,ro / && shift && exec "$@"'
            argv = sandkasten_vorne() + ["sh", "-c", innen, "sh", self.lauf, programm]
        self.err_pfad = os.path.join(self.lauf, "tarvik.err")
        self.prog = subprocess.Popen(argv, env=self.programm_env(), cwd=self.home, stdin=subprocess.DEVNULL,
                                     stdout=open(os.path.join(self.lauf, "tarvik.out"), "a"),
                                     stderr=open(self.err_pfad, "a"), start_new_session=True)
        self.cpu_marke = (time.monotonic(), 0.0)
        # The main window: the program's largest visible window.
        frist = time.monotonic() + self.args.startzeit
        while time.monotonic() < frist:
            if self.prog.poll() is not None:
                raise Lauffehler("the program ended while starting (exit %s)" % self.prog.returncode)
            self.haupt = self.groesstes_fenster()
            if self.haupt:
                time.sleep(1.0)
                self.haupt = self.groesstes_fenster() or self.haupt
                self.klick_pruefen()
                return
            time.sleep(0.3)
        raise Lauffehler("no window of the program within %d s" % self.args.startzeit)

    def klick_pruefen(self):
        """A left click on the main window's menu bar must open its first menu:
        a window manager that keeps presses from the program would leave
        every click of the walk landing nowhere, and the walk would pass
        without having clicked anything."""
        self.xdo("windowactivate", self.haupt)
        time.sleep(0.5)
        g = self.geometrie(self.haupt)
        if not g:
            raise Lauffehler("the main window has gone before the click check")
        vorher = set(self.fenster())
        self.xdo("mousemove", str(g["X"] + 12), str(g["Y"] + 10))
        self.xdo("click", "1")
        frist = time.monotonic() + 5
        while time.monotonic() < frist:
            if set(self.fenster()) - vorher:
                self.tasten("Escape")
                time.sleep(0.3)
                return
            time.sleep(0.1)
        self.bild("klick.png")
        raise Lauffehler("a left click on the main window's menu bar opened no menu within 5 s: the window "
                         "manager does not pass clicks on to the program (see OPENBOX_RC; screen in klick.png)")

    def fenster(self):
        aus = self.xdo("search", "--onlyvisible", "--pid", str(self.prog.pid))
        return [w for w in aus.split() if w.isdigit()]

    def geometrie(self, wid):
        """The window's client area on the screen. Not xdotool's
        getwindowgeometry: for a window the manager framed it reports the
        place shifted by the frame, and a click near the top would land a
        title bar's height too low."""
        try:
            p = subprocess.run(["xwininfo", "-id", wid], env=self.env_x(), capture_output=True, text=True,
                               timeout=10)
        except subprocess.TimeoutExpired:
            return None
        namen = {"Absolute upper-left X": "X", "Absolute upper-left Y": "Y", "Width": "WIDTH", "Height": "HEIGHT"}
        g = {}
        for zeile in p.stdout.splitlines():
            k, _, v = zeile.strip().partition(":")
            if k in namen and v.strip().lstrip("-").isdigit():
                g[namen[k]] = int(v)
        if len(g) < 4:
            return None
        return g

    def groesstes_fenster(self):
        best, flaeche = None, 0
        for w in self.fenster():
            g = self.geometrie(w)
            if g and g["WIDTH"] * g["HEIGHT"] > flaeche and g["WIDTH"] > 200:
                best, flaeche = w, g["WIDTH"] * g["HEIGHT"]
        return best

    def oben(self):
        w = self.xdo("getactivewindow")
        if w.isdigit() and self.xdo("getwindowpid", w) == str(self.prog.pid):
            return w
        return self.haupt

    # -- sending ----------------------------------------------------------
    def tasten(self, folge):
        if folge:
            self.xdo("key", "--delay", "60", *folge.split())

    def tippen(self, text):
        if text:
            self.xdo("type", "--delay", "30", text, zeit=60)

    def klick(self, wid, fx, fy, knopf, doppelt):
        g = self.geometrie(wid) if wid else None
        if not g:
            return None
        x = g["X"] + int(fx * (g["WIDTH"] - 1))
        y = g["Y"] + int(fy * (g["HEIGHT"] - 1))
        self.xdo("mousemove", str(x), str(y))
        if doppelt:
            self.xdo("click", "--repeat", "2", "--delay", "80", str(knopf))
        else:
            self.xdo("click", str(knopf))
        return [x, y]

    def ausfuehren(self, a):
        """Sends one action; returns what it resolved to (for the log)."""
        art = a["art"]
        if art == "taste":
            self.tasten(a["taste"])
        elif art == "klick":
            wid = self.haupt if a["ziel"] == "haupt" else self.oben()
            return self.klick(wid, a["fx"], a["fy"], a["knopf"], a["doppelt"])
        elif art == "menue":
            self.tasten("alt+" + a["buchstabe"])
            time.sleep(0.2)
            for weg in a["wege"]:
                self.tasten(weg)
            self.tasten(a["ende"])
        elif art == "antwort":
            self.tasten(a["tasten"])
        elif art == "hilfe":
            # Meant for a message box in front; on any other window the keys
            # do what they do there (Alt+H opens the Help menu).
            self.tasten(a["oeffnen"])
            time.sleep(0.4)
            for taste in a["tasten"]:
                self.tasten(taste)
                time.sleep(0.1)
            self.tasten(a["ende"])
        elif art == "wert":
            if a["alles"]:
                self.tasten("ctrl+a")
            self.tippen(a["text"])
            self.tasten(a["danach"])
        elif art == "oeffnen":
            if a["datei"]:
                vorher = self.oben()
                self.tasten("ctrl+o")
                # Typed once the open dialog is in front, or after the wait
                # into whatever is (a box that kept the dialog away).
                frist = time.monotonic() + self.args.dialogzeit
                while time.monotonic() < frist and self.oben() == vorher:
                    time.sleep(0.1)
                time.sleep(0.3)
                self.tippen(os.path.join(self.home, "positionen", a["datei"].replace("/", "__")))
                self.tasten("Return")
        return None

    # -- watching -----------------------------------------------------------
    def stderr_text(self):
        try:
            with open(self.err_pfad, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def sanitizer_bericht(self):
        text = self.stderr_text()
        return any(s in text for s in SANITIZER_TEXTE)

    def cpu_sekunden(self):
        try:
            with open("/proc/%d/stat" % self.prog.pid) as f:
                felder = f.read().rsplit(")", 1)[1].split()
            return (int(felder[11]) + int(felder[12])) / os.sysconf("SC_CLK_TCK")
        except (OSError, IndexError, ValueError):
            return 0.0

    def dauerbeschaeftigt(self):
        """True when the program used a processor all the time over the last
        busy limit: a loop that never returns to the user."""
        jetzt, cpu = time.monotonic(), self.cpu_sekunden()
        t0, c0 = self.cpu_marke
        if jetzt - t0 < self.args.busy:
            return False
        self.cpu_marke = (jetzt, cpu)
        return (cpu - c0) >= 0.97 * (jetzt - t0)

    def stapel(self):
        """The program's threads' stacks (for a hang), when gdb is there."""
        if not shutil.which("gdb"):
            return ""
        p = subprocess.run(["gdb", "-p", str(self.prog.pid), "-batch", "-ex", "thread apply all bt 30"],
                           capture_output=True, text=True, timeout=120)
        return p.stdout[-20000:]

    def bild(self, name):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", os.path.join(self.lauf, name)], env=self.env_x(),
                           capture_output=True, timeout=30)

    # -- the end ------------------------------------------------------------
    def schliessen(self, frist):
        """Closes the program as a user does: away with menus and boxes,
        Alt+F4 on the main window, "No" to every save question."""
        ende = time.monotonic() + frist
        while time.monotonic() < ende:
            if self.prog.poll() is not None:
                return True
            oben = self.oben()
            if oben == self.haupt:
                self.tasten("Escape")
                time.sleep(0.2)
                self.xdo("windowactivate", self.haupt)
                time.sleep(0.2)
                self.tasten("alt+F4")
            else:
                # A save question: "No" in both languages ("&No", "&Nein");
                # a window that is no such box is left with Escape, and one
                # that Escape does not close (the help) with its close button.
                # In a sheet the "n" lands in a field: it is taken back, and a
                # field whose text is no number (the sheet refuses to close
                # then) is emptied, as a user corrects it.
                for taste in ("n", "BackSpace Escape", "ctrl+a BackSpace Escape", "alt+F4"):
                    self.tasten(taste)
                    time.sleep(0.5)
                    if self.prog.poll() is not None or self.oben() != oben:
                        break
            for _ in range(10):
                if self.prog.poll() is not None:
                    return True
                time.sleep(0.1)
        return self.prog.poll() is not None

    def aufraeumen(self):
        # The program is killed; the X server is asked to end, so that it
        # removes its lock.
        for p, sig in ((self.prog, signal.SIGKILL), (self.openbox, signal.SIGTERM), (self.xvfb, signal.SIGTERM)):
            if p is not None and p.poll() is None:
                try:
                    os.killpg(p.pid, sig)
                    p.wait(timeout=10)
                except ProcessLookupError:
                    pass
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait(timeout=10)


# ---- the run -----------------------------------------------------------------

def sandkasten_vorne():
    if os.geteuid() == 0:
        return ["unshare", "--mount", "--propagation", "private"]
    return ["unshare", "--user", "--map-root-user", "--mount", "--propagation", "private"]


def sandkasten_geht():
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run(sandkasten_vorne() + ["sh", "-c", 'mount --bind "$1" "$1" && mount -o remount,bind,ro /',
                                                  "sh", d], capture_output=True)
        return p.returncode == 0


def lies_log(pfad):
    kopf, aktionen = None, []
    with open(pfad) as f:
        for zeile in f:
            zeile = zeile.strip()
            if not zeile:
                continue
            d = json.loads(zeile)
            if "kopf" in d:
                kopf = kopf or d["kopf"]
            elif "aktion" in d:
                aktionen.append(d["aktion"])
    return kopf, aktionen


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default=os.path.join(REPO, "build-asan", "bin"), help="folder of the tarvik program")
    ap.add_argument("--seed", type=int, help="seed of the random actions (default: from the clock)")
    ap.add_argument("--replay", help="send the actions of this log again")
    ap.add_argument("--actions", type=int, default=0, help="number of actions (0: until --seconds)")
    ap.add_argument("--seconds", type=float, default=0, help="run time (0: until --actions)")
    ap.add_argument("--display", default=":96", help="X display to start, or 'auto' for a free one")
    ap.add_argument("--workdir", default=os.path.join(tempfile.gettempdir(), "zufallsweg"),
                    help="folder under which each run gets its folder")
    ap.add_argument("--lang", choices=["en", "de", "seed"], default="seed",
                    help="the program's language (seed: drawn from the seed)")
    ap.add_argument("--pause", type=float, default=0.25, help="seconds after each action")
    ap.add_argument("--dialogzeit", type=float, default=4, help="seconds the open dialog may take to appear")
    ap.add_argument("--startzeit", type=float, default=90, help="seconds the program may take to show its window")
    ap.add_argument("--close-timeout", type=float, default=60, help="seconds the final close may take")
    ap.add_argument("--busy", type=float, default=60, help="seconds of a processor used without pause that count as a hang")
    ap.add_argument("--shots", type=int, default=0, help="a screenshot of the screen every this many actions")
    ap.add_argument("--keep", action="store_true", help="keep the run folder after a passing run")
    ap.add_argument("--skip-missing", action="store_true",
                    help="exit 77 (a skipped test) when a tool or the namespace is missing "
                         "(under CI=true only for the namespace: a missing tool fails)")
    ap.add_argument("--ohne-sandkasten", dest="ohne_sandkasten", action="store_true",
                    help="run without the read-only mount namespace (the program may then write anywhere)")
    args = ap.parse_args()

    # Under CI (CI=true) tools/setup.sh has run: a tool it installs that is
    # missing fails the run even with --skip-missing; what no package gives,
    # a private mount namespace, still skips.
    im_ci = os.environ.get("CI", "").strip().lower() in ("true", "1")

    def fehlt(text, setup_gibt_es=True):
        print("zufallsweg: " + text, file=sys.stderr)
        sys.exit(77 if args.skip_missing and not (setup_gibt_es and im_ci) else 2)

    for prog in ("Xvfb", "openbox", "xdotool", "xdpyinfo", "xwininfo") + (() if args.ohne_sandkasten else ("unshare",)):
        if not shutil.which(prog):
            fehlt("%s is missing (bash tools/setup.sh installs it)" % prog)
    if not args.ohne_sandkasten and not sandkasten_geht():
        fehlt("no private mount namespace here (unshare --mount); --ohne-sandkasten runs without one",
              setup_gibt_es=False)
    if not os.path.exists(os.path.join(args.bin, "tarvik")):
        sys.exit("zufallsweg: no tarvik in %s" % args.bin)

    vorgabe = None
    if args.replay:
        kopf, vorgabe = lies_log(args.replay)
        seed = kopf["seed"] if kopf else 0
        sprache = kopf["sprache"] if kopf else "en_US.UTF-8"
        if not args.actions:
            args.actions = len(vorgabe)
    else:
        seed = args.seed if args.seed is not None else int(time.time() * 1000) % 1000000
        if not args.actions and not args.seconds:
            args.actions = 200
    r = random.Random(seed)
    if not args.replay:
        sprache = {"en": "en_US.UTF-8", "de": "de_DE.UTF-8"}.get(args.lang) or r.choice(
            ["en_US.UTF-8", "de_DE.UTF-8"])

    os.makedirs(args.workdir, exist_ok=True)
    lauf = tempfile.mkdtemp(prefix="%d-" % seed, dir=args.workdir)
    logpfad = os.path.join(lauf, "aktionen.log")
    log = open(logpfad, "w")

    def schreibe(d):
        log.write(json.dumps(d, ensure_ascii=False) + "\n")
        log.flush()

    dateien = fixtures()
    s = Sitzung(args, lauf)
    s.sprache = sprache
    schreibe({"kopf": {"seed": seed, "sprache": sprache, "bin": os.path.abspath(args.bin),
                       "replay": args.replay or "", "fixtures": len(dateien)}})
    print("zufallsweg: seed %d, %s, run folder %s" % (seed, sprache, lauf), flush=True)

    fehler = None
    i = 0
    start = time.monotonic()
    try:
        s.einrichten(dateien)
        s.starte_x()
        s.starte_programm()
        while True:
            if (args.actions and i >= args.actions) or (vorgabe is not None and i >= len(vorgabe)):
                break
            if args.seconds and time.monotonic() - start >= args.seconds:
                break
            a = vorgabe[i] if vorgabe is not None else ziehe_aktion(r, dateien)
            schreibe({"seed": seed, "i": i, "aktion": a})
            wo = s.ausfuehren(a)
            if wo:
                schreibe({"seed": seed, "i": i, "bei": wo})
            time.sleep(args.pause)
            if args.shots and i % args.shots == 0:
                s.bild("bild-%05d.png" % i)
            i += 1
            if s.prog.poll() is not None:
                rc = s.prog.returncode
                if s.xvfb.poll() is not None:
                    raise Lauffehler("the X server ended under the program (not the program's fault)")
                if rc == 0 and not s.sanitizer_bericht():
                    # A command of the walk closed it (the File menu's Exit).
                    s.neustarts += 1
                    schreibe({"seed": seed, "i": i - 1, "ereignis": "ended with exit 0 after this action; started again"})
                    s.starte_programm()
                    continue
                raise Lauffehler("the program ended unasked after action %d (exit %s)" % (i - 1, rc))
            if s.dauerbeschaeftigt():
                s.bild("haenger.png")
                stapel = s.stapel()
                with open(os.path.join(lauf, "haenger-stapel.txt"), "w") as f:
                    f.write(stapel)
                raise Lauffehler("the program kept a processor busy for %d s after action %d (stacks in "
                                 "haenger-stapel.txt)" % (args.busy, i - 1))
        time.sleep(1.0)
        if s.prog.poll() is not None:
            raise Lauffehler("the program ended unasked after action %d (exit %s)" % (i - 1, s.prog.returncode))
        schreibe({"seed": seed, "i": i, "ereignis": "closing"})
        if not s.schliessen(args.close_timeout):
            s.bild("schliessen.png")
            stapel = s.stapel()
            with open(os.path.join(lauf, "schliessen-stapel.txt"), "w") as f:
                f.write(stapel)
            raise Lauffehler("the program did not end within %d s of being closed (screen in schliessen.png)"
                             % args.close_timeout)
        if s.prog.returncode != 0 or s.sanitizer_bericht():
            raise Lauffehler("the program ended with exit %s when closed" % s.prog.returncode)
    except Lauffehler as e:
        fehler = str(e)
    finally:
        if fehler and s.prog is not None and s.prog.poll() is None and not os.path.exists(
                os.path.join(lauf, "schliessen.png")):
            s.bild("fehler.png")
        s.aufraeumen()
        schreibe({"seed": seed, "i": i, "ereignis": "end", "fehler": fehler or "", "neustarts": s.neustarts,
                  "sekunden": round(time.monotonic() - start, 1)})
        log.close()

    dauer = time.monotonic() - start
    if fehler:
        print("zufallsweg: FAILED, seed %d, %d actions, %.0f s: %s" % (seed, i, dauer, fehler))
        print("--- last actions (%s) ---" % logpfad)
        with open(logpfad) as f:
            print("".join(f.readlines()[-25:]), end="")
        print("--- the program's stderr (%s) ---" % s.err_pfad)
        text = s.stderr_text()
        print(text[-30000:])
        print("replay: %s --bin %s --replay %s" % (sys.argv[0], args.bin, logpfad))
        return 1
    print("zufallsweg: passed, seed %d, %d actions, %.0f s, %d restarts after an Exit command; log %s"
          % (seed, i, dauer, s.neustarts, logpfad))
    if not args.keep:
        shutil.rmtree(os.path.join(lauf, "home"), ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
