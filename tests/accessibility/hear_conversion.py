# SPDX-License-Identifier: MIT
"""Converts 100 DEM to EUR in the running sorvani by keyboard while the
screen reader Orca listens, and checks what Orca says at each step.

Orca writes what it speaks to its debug file as SPEECH OUTPUT lines, each
with the time of day. It writes that file in blocks, so the file is read
once Orca has ended. The keys of each step are pressed with xdotool and the
step's start is noted; what Orca says until the next step starts belongs to
the step. Run by run_orca_test.sh, with the display, openbox, the session
and accessibility buses and private HOME and XDG folders set up, and
SORVANI_ORCA_WORK naming a folder for Orca's files.
"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# (what is done, its keys, what Orca must say before the next step starts).
# "type:TEXT" types TEXT. Orca speaks English here (LANG=C.UTF-8).
STEPS = [
    ("type the amount 100", ["type:100"], None),
    ("Tab into the source list", ["Tab"], "Ausgangswährung"),
    ("Home selects its first row", ["Home"], "EUR (Euro)"),
    ("Down three times", ["Down", "Down", "Down"], "DEM (Deutsche Mark)"),
    ("Tab into the target list", ["Tab"], "Zielwährung"),
    ("Home selects EUR", ["Home"], "EUR (Euro)"),
    ("Enter converts, the focus stays in the list", ["Return"], "51.1292 EUR"),
    ("Shift+Tab into the source list, DEM selected", ["shift+Tab"], "DEM (Deutsche Mark)"),
    ("Alt+B converts", ["alt+b"], "51.1292 EUR"),
    ("Shift+Tab to the amount", ["shift+Tab"], "100 selected"),
    ("Shift+Tab twice to the result", ["shift+Tab", "shift+Tab"], "51.1292 EUR selected"),
    ("Tab twice to the amount, abc, Enter", ["Tab", "Tab", "ctrl+a", "type:abc", "Return"],
     "Der eingegebene Betrag ist fehlerhaft!"),
    ("Enter closes the warning", ["Return"], "abc."),
    ("1E400, Enter", ["ctrl+a", "type:1E400", "Return"], "Gleitkommaüberlauf."),
    ("Enter closes the error box", ["Return"], "1E400."),
    ("Alt+A opens the about box", ["alt+a"], "Version 1.2 Dezember 2001"),
    ("Esc closes it", ["Escape"], "Haldovik Sorvani 1.2"),
]
# The messages of the warning and the error box: heard once as the box
# opens, not a second time through its label.
SAID_ONCE = {"Der eingegebene Betrag ist fehlerhaft!", "Gleitkommaüberlauf."}
# Long enough for Orca on a busy machine; SORVANI_ORCA_STEP_SECONDS changes it.
STEP_SECONDS = float(os.environ.get("SORVANI_ORCA_STEP_SECONDS", "1.5"))
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*)?$")
# What Orca logs when an event hands it something other than text to speak.
BAD_CONTENT = "bad content sent to speak()"
TIME = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d{6}) - ")


def seconds_of_day(hours, minutes, rest):
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


def now():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def orca_listens():
    """Whether Orca has registered its event listeners with AT-SPI."""
    address = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    events = subprocess.run(["dbus-send", "--bus=" + address.stdout.strip(), "--print-reply",
                             "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                             "org.a11y.atspi.Registry.GetRegisteredEvents"], capture_output=True, text=True)
    return "object:statechanged:focused" in events.stdout.lower()


def press(keys):
    for key in keys:
        if key.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "60", key[5:]], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.15)


def end(orca):
    """Ends Orca by its id; True once it has ended by itself. Its handler of
    SIGTERM runs once an event wakes its main loop: a press of Shift, which
    the window ignores, is one."""
    orca.terminate()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            orca.wait(0.5)
            return True
        except subprocess.TimeoutExpired:
            subprocess.run(["xdotool", "key", "shift"])
    orca.kill()
    orca.wait()
    return False


def spoken(debug_file):
    """(second of the day, text) of each utterance in Orca's debug file, and
    of each text it could not speak (as BAD_CONTENT)."""
    said = []
    with open(debug_file, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = SPEECH.match(line)
            if match:
                said.append((seconds_of_day(*match.group(1, 2, 3)), match.group(4).strip()))
            elif BAD_CONTENT in line and TIME.match(line):
                said.append((seconds_of_day(*TIME.match(line).group(1, 2, 3)), BAD_CONTENT))
    return said


def main():
    work = os.environ["SORVANI_ORCA_WORK"]
    debug_file = os.path.join(work, "orca-debug.txt")
    errors = os.path.join(work, "orca-stderr.txt")
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode == 0:
        print("FAIL: another Orca of this user is running, and Orca runs once per user", file=sys.stderr)
        return 1
    # What Orca would speak goes to the debug file only: no speech server is
    # started (SPEECHD_CMD makes its autospawn fail) and no braille display
    # is used.
    environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="", SPEECHD_CMD="/bin/false")
    with open(errors, "w") as stderr:
        orca = subprocess.Popen(["orca", "--disable", "braille", "--user-prefs", os.path.join(work, "orca"),
                                 "--debug-file", debug_file], env=environment, stdout=stderr, stderr=stderr)
    deadline = time.monotonic() + 30
    while not orca_listens():
        if orca.poll() is not None or time.monotonic() > deadline:
            if orca.poll() is None:
                end(orca)
            print("FAIL: Orca did not start listening:\n" + open(errors).read(), file=sys.stderr)
            return 1
        time.sleep(0.2)
    time.sleep(3)  # Orca first presents the active window

    starts = []
    for _, keys, _ in STEPS:
        starts.append(now())
        press(keys)
        time.sleep(STEP_SECONDS)
    starts.append(now())
    if not end(orca):
        print("FAIL: Orca did not end on SIGTERM, so its debug file is incomplete", file=sys.stderr)
        return 1

    said = spoken(debug_file)
    # Times of day: a run across midnight counts on from the day before.
    said = [(t + 86400 if t < starts[0] - 43200 else t, text) for t, text in said]
    failures = 0
    for index, (what, _, expected) in enumerate(STEPS):
        during = [text for t, text in said if starts[index] <= t < starts[index + 1]]
        times = sum(text.count(expected) for text in during) if expected else 0
        heard = expected is None or (times == 1 if expected in SAID_ONCE else times > 0)
        print("%s %s: %s" % ("ok  " if heard else "FAIL", what, " | ".join(during)))
        if not heard:
            print("     Orca should have said %r%s" % (expected, " once" if times else ""))
            failures += 1
    unspeakable = sum(1 for _, text in said if text == BAD_CONTENT)
    if unspeakable:
        print("FAIL: Orca got %d events with something else than text to speak" % unspeakable)
        failures += 1
    if failures:
        kept = tempfile.mkdtemp(prefix="sorvani-orca-")
        shutil.copy(debug_file, kept)
        print("Orca's debug file is kept in " + kept)
        return 1
    print("Orca heard the whole conversion")
    return 0


sys.exit(main())
