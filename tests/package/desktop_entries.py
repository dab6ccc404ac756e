#!/usr/bin/env python3
"""Checks the desktop entries: desktop-file-validate finds nothing, the icon is the
package's own SVG and draws, and the Exec
line, unquoted as a desktop does it, starts the entry's program in the user's data
directory (created when missing), with XDG_DATA_HOME set and unset. An entry that
runs in a terminal keeps the terminal open after its program has ended until a key
is pressed (in a real terminal, tmux), and ends with the program's exit status.

Usage: desktop_entries.py ENTRY.desktop...
"""
import os
import shlex
import subprocess
import sys
import tempfile
import time

STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def exec_arguments(value):
    """The arguments of an Exec value: the string escapes first, then the quoting."""
    text, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in STRING_ESCAPES:
            text += STRING_ESCAPES[value[i + 1]]
            i += 2
        else:
            text += value[i]
            i += 1
    args, current, quoted, started, i = [], "", False, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
            current += text[i + 1]
            i += 1
        elif c == '"':
            quoted, started = not quoted, True
        elif c == " " and not quoted:
            if started or current:
                args.append(current)
            current, started = "", False
        else:
            current += c
        i += 1
    if quoted:
        raise ValueError("unbalanced quotes: " + value)
    if started or current:
        args.append(current)
    return args


def entry_keys(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def check(path, work):
    failures = []
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    if result.returncode != 0 or result.stdout or result.stderr:
        failures.append(f"{path}: desktop-file-validate: {result.stdout}{result.stderr}")
    # The icon is the package's own, installed beside the entries (package/icons).
    icon = entry_keys(path).get("Icon", "")
    icon_file = os.path.join(os.path.dirname(path), "..", "icons", icon + ".svg")
    if icon != "astro-package" or not os.path.isfile(icon_file):
        failures.append(f"{path}: Icon '{icon}' is not the package's icon")
    elif subprocess.run(["rsvg-convert", "-w", "48", "-h", "48", icon_file],
                        capture_output=True).returncode != 0:
        failures.append(f"{icon_file}: rsvg-convert cannot draw it")
    args = exec_arguments(entry_keys(path)["Exec"])
    program = os.path.basename(path).removeprefix("astro-package-").removesuffix(".desktop")
    # Stand-ins for the installed programs: each notes its name and where it runs.
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    stub = os.path.join(bin_dir, program)
    with open(stub, "w") as f:
        f.write('#!/bin/sh\necho "$(basename "$0") $PWD" > "$NOTE"\n')
    os.chmod(stub, 0o755)
    home = os.path.join(work, "home dir")  # a space, as a home may have
    for xdg in (None, os.path.join(work, "xdg data")):
        env = {"PATH": bin_dir + os.pathsep + os.environ["PATH"], "HOME": home,
               "NOTE": os.path.join(work, "note")}
        if xdg:
            env["XDG_DATA_HOME"] = xdg
        expected = os.path.join(xdg or os.path.join(home, ".local", "share"), "astro-package")
        os.makedirs(home, exist_ok=True)
        subprocess.run(args, cwd=home, env=env, timeout=30, check=True,
                       stdin=subprocess.DEVNULL)
        with open(env["NOTE"]) as f:
            ran = f.read().strip()
        if ran != f"{program} {expected}":
            failures.append(f"{path}: ran '{ran}', not '{program} {expected}'")
    if entry_keys(path).get("Terminal") == "true":
        failures += check_terminal_stays(path, args, program, work)
    return failures


def check_terminal_stays(path, args, program, work):
    """The entry's command in a tmux terminal, its program a stand-in that says a line
    and ends with status 3: the line and the prompt stay on the screen until a key."""
    bin_dir = os.path.join(work, "bin")
    with open(os.path.join(bin_dir, program), "w") as f:
        f.write('#!/bin/sh\necho "the program ends"\nexit 3\n')
    status = os.path.join(work, "status")
    if os.path.exists(status):
        os.remove(status)
    command = (f"PATH={shlex.quote(bin_dir)}:$PATH HOME={shlex.quote(os.path.join(work, 'home dir'))} "
               f"{shlex.join(args)}; echo $? > {shlex.quote(status)}; sleep 60")
    server = f"desktop-{os.getpid()}"
    tmux = ["tmux", "-L", server, "-f", "/dev/null"]
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "sh", "-c", command],
                   check=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    try:
        screen = ""
        for _ in range(100):
            screen = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True,
                                    text=True).stdout
            if "Нажмите любую клавишу" in screen:
                break
            time.sleep(0.1)
        if "the program ends" not in screen or "Нажмите любую клавишу" not in screen:
            return [f"{path}: the terminal did not wait: {screen}"]
        time.sleep(0.5)
        if os.path.exists(status):
            return [f"{path}: the terminal went on without a key"]
        subprocess.run(tmux + ["send-keys", "x"], check=True)
        for _ in range(100):
            if os.path.exists(status) and open(status).read().strip():
                break
            time.sleep(0.1)
        ended = open(status).read().strip() if os.path.exists(status) else "none"
        if ended != "3":
            return [f"{path}: after a key the status is {ended}, not the program's 3"]
        return []
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for path in sys.argv[1:]:
            failures += check(path, work)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
