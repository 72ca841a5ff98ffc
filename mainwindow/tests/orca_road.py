#!/usr/bin/python3
# What a screen reader says on a short road through the real window: runs the
# calculator and Orca on a virtual X display of its own (Xvfb and openbox),
# Orca's speech going to speech-dispatcher's dummy output and its debug log,
# sends the keys a person would with xdotool, and checks after each key that
# what Orca said names the control that has the focus and the value that
# changed. Not part of the suite (Orca is slow and its timing loose); run it by
# hand after a change of focus, names or announcements:
#
#     mainwindow/tests/orca_road.py [build/default/app/orvalen] [--display :77] [--keep DIR]
#
# Needs Debian's orca, speech-dispatcher, at-spi2-core, xvfb, openbox, xdotool
# and dbus (apt-get install orca speech-dispatcher at-spi2-core xvfb openbox
# xdotool dbus). Exit status 0 when every step said what it should; each step
# prints what Orca said.

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROAD = [
    # (what the user does, keys or text to type, what Orca must say, what it must not)
    ("start", None, r"Cells of A", None),
    ("Tab to Rows of A", "Tab", r"Rows of A 3 spin button", None),
    ("Up in Rows of A", "Up", r"^4\.?$", None),
    ("Down in Rows of A", "Down", r"^3\.?$", None),
    ("Shift+Tab back into the grid", "shift+Tab", r"row 1, column 1", None),
    ("Down to the next row", "Down", r"row 2, column 1", None),
    ("a product by shortcut", "ctrl+m", r"A times B", r"Cells of the result"),
    ("the result's determinant", "ctrl+shift+d", r"Determinant of the result.*|^0\. Shortcut", r"Cells of"),
    ("an inverse that fails", "ctrl+i", r"вырожденная", None),
    ("the error box closed", "Return", r"Inverse of A", None),
    ("Open by shortcut", "ctrl+o", r"dialog", None),
    ("a typed file name", "type:a.mtx", None, None),
    ("Return opens the file", "Return", r"Inverse of A", None),
    ("Tab after the dialog", "Tab", r"Inverse of B", None),
    ("the window menu", "shift+F10", r"Minimize", None),
    ("to its last entry", "Up", r"О программе", None),
    ("the About box", "Return", r"Orvalen, Version", None),
    ("the About box closed", "Return", r"Inverse of B", None),
]

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{|$)")


def orca_runner(log):
    # Orca refuses to start while any Orca of this user runs, on any display;
    # this one has a display and a bus of its own. Its debug log is written
    # line by line so that it can be read while Orca runs.
    return (
        "import builtins, sys\n"
        "_open = builtins.open\n"
        "def _lines(file, mode='r', buffering=-1, *a, **k):\n"
        f"    if file == {log!r}: buffering = 1\n"
        "    return _open(file, mode, buffering, *a, **k)\n"
        "builtins.open = _lines\n"
        "source = _open('/usr/bin/orca').read().replace(\n"
        "    '    if otherOrcas():\\n        print(messages.CLI_OTHER_ORCAS_ERROR)\\n        return 1\\n', '')\n"
        f"sys.argv = ['/usr/bin/orca', '-d', 'braille', '-u', sys.argv[1], '--debug-file={log}']\n"
        "exec(compile(source, '/usr/bin/orca', 'exec'), {'__name__': '__main__'})\n"
    )


def spoken(log, start):
    try:
        with open(log, encoding="utf-8", errors="replace") as file:
            lines = [m.group(1) for m in map(SPEECH.search, file) if m]
    except FileNotFoundError:
        return []
    return lines[start:]


def inner(program, work):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.makedirs(os.path.join(work, "config", "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(work, "config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    with open(os.path.join(work, "a.mtx"), "w", newline="") as matrix:
        matrix.write("2 2\r\n1 2 \r\n3 4 \r\n")
    os.makedirs(os.path.join(work, "prefs"), exist_ok=True)
    log = os.path.join(work, "orca.log")
    with open(os.path.join(work, "orca-runner.py"), "w") as runner:
        runner.write(orca_runner(log))

    started = []
    try:
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env))
        time.sleep(1)
        app_log = open(os.path.join(work, "orvalen.log"), "w")
        started.append(subprocess.Popen([program], env=env, cwd=work, stdout=app_log, stderr=app_log))
        time.sleep(2)
        orca_out = open(os.path.join(work, "orca.out"), "w")
        started.append(subprocess.Popen(["/usr/bin/python3", os.path.join(work, "orca-runner.py"),
                                         os.path.join(work, "prefs")], env=env, cwd=work, stdout=orca_out,
                                        stderr=orca_out))
        failures = 0
        said = 0
        for name, keys, must, must_not in ROAD:
            if keys is None:
                deadline = time.time() + 20
                while time.time() < deadline and not any("Cells of A" in s for s in spoken(log, 0)):
                    time.sleep(0.5)
                time.sleep(1)
            elif keys.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "100", keys[5:]], env=env, check=True)
                time.sleep(2)
            else:
                subprocess.run(["xdotool", "key", keys], env=env, check=True)
                time.sleep(2)
            now = spoken(log, said)
            said += len(now)
            joined = " | ".join(now)
            good = True
            if must and not any(re.search(must, s) for s in now) and not re.search(must, joined):
                good = False
            if must_not and re.search(must_not, joined):
                good = False
            failures += not good
            print(f"{'ok  ' if good else 'FAIL'} {name}: {joined}")
        return 1 if failures else 0
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def main():
    args = sys.argv[1:]
    if args and args[0] == "--inner":
        return inner(args[1], args[2])
    display = ":77"
    keep = None
    program = "build/default/app/orvalen"
    while args:
        arg = args.pop(0)
        if arg == "--display":
            display = args.pop(0)
        elif arg == "--keep":
            keep = args.pop(0)
        else:
            program = arg
    program = os.path.abspath(program)
    for tool in ("Xvfb", "openbox", "xdotool", "dbus-run-session", "/usr/bin/orca", "speech-dispatcher"):
        if not shutil.which(tool):
            print(f"orca_road: {tool} is not installed", file=sys.stderr)
            return 2
    work = keep or tempfile.mkdtemp(prefix="orca-road-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24"], stderr=subprocess.DEVNULL)
    time.sleep(1)
    openbox = subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        status = subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__), "--inner",
                                 program, work], env=env, stderr=subprocess.DEVNULL).returncode
    finally:
        openbox.terminate()
        xvfb.terminate()
        openbox.wait()
        xvfb.wait()
    if keep is None:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"Orca's log: {os.path.join(work, 'orca.log')}")
    return status


if __name__ == "__main__":
    sys.exit(main())
