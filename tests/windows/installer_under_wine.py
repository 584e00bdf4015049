#!/usr/bin/env python3
"""The Windows installer (packaging/windows/quorvi.nsi), built with makensis around a stand-in
payload (a small Win32 Quorvi.exe and the development engine's quorvi.dll) and checked under Wine:
a silent install writes every file, the shortcut and registry value it promises, autostart only
when asked; the silent uninstall stops the running client, removes all of that and keeps the
user's settings and logs unless asked to remove them.

    installer_under_wine.py MAKENSIS NSI PAYLOAD_DIR WORK_DIR
"""
import os
import subprocess
import sys
import time

makensis, nsi, payload, work = sys.argv[1:5]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL " + what, flush=True)


def wine(*args, timeout=120):
    return subprocess.run(["wine", *args], capture_output=True, text=True, timeout=timeout)


def unix_path(windows_path):
    out = subprocess.run(["winepath", "-u", windows_path], capture_output=True, text=True, timeout=60)
    return out.stdout.strip()


def registry():
    """HKEY_CURRENT_USER\\Software as {key (lower case): {value name (lower case): data}}, from one
    export (one Wine process instead of one per value)."""
    target = os.path.join(work, "hkcu.reg")
    if os.path.exists(target):
        os.remove(target)
    out = wine("reg", "export", r"HKCU\Software", subprocess.run(["winepath", "-w", target], capture_output=True,
                                                               text=True).stdout.strip(), "/y")
    if out.returncode != 0:
        sys.exit("reg export failed: " + out.stderr)
    raw = open(target, "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8", "replace")
    keys = {}
    current = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1].replace("HKEY_CURRENT_USER", "HKCU").lower(), {})
        elif current is not None and "=" in line:
            if line.startswith("@="):
                name, data = "", line[2:]
            elif line.startswith('"'):
                end = line.index('"=', 1)
                name, data = line[1:end].replace('\\"', '"').replace("\\\\", "\\"), line[end + 2:]
            else:
                continue
            if data.startswith('"') and data.endswith('"'):
                data = data[1:-1].replace('\\"', '"').replace("\\\\", "\\")
            current[name.lower()] = data
    return keys


def reg_value(keys, key, name):
    """The data of a registry value, None when the value (or its key) is absent."""
    return keys.get(key.lower(), {}).get(name.lower())


def key_exists(keys, key):
    return key.lower() in keys


def wait_for(condition, seconds):
    # The uninstaller copies itself aside and runs from there, so its end is awaited by what it does.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


os.makedirs(work, exist_ok=True)
installer = os.path.join(work, "Quorvi-setup.exe")
built = subprocess.run([makensis, "-V2", f"-DPAYLOAD_DIR={payload}", "-DVERSION=1.2.3", f"-DOUTFILE={installer}", nsi],
                       capture_output=True, text=True, timeout=300)
if built.returncode != 0:
    print(built.stdout + built.stderr)
    sys.exit("makensis failed")

local = wine("cmd", "/c", "echo", "%LOCALAPPDATA%").stdout.strip()
folder_win = local + "\\Programs\\Quorvi"
folder = unix_path(folder_win)
start_menu = unix_path(wine("cmd", "/c", "echo", "%APPDATA%").stdout.strip()
                       + "\\Microsoft\\Windows\\Start Menu\\Programs\\Quorvi.lnk")
data_dir = unix_path(local + "\\quorvi")
exe = folder_win + "\\Quorvi.exe"

RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
SCHEME = r"HKCU\Software\Classes\quorvi"
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvi"
SETTINGS = r"HKCU\Software\Quorvi\Quorvi"


def install(*options):
    out = wine(installer, "/S", *options, timeout=300)
    check(out.returncode == 0, f"install {options} exit {out.returncode}")


def uninstall(*options):
    out = wine(folder_win + "\\Uninstall.exe", "/S", *options, timeout=300)
    check(out.returncode == 0, f"uninstall {options} exit {out.returncode}")
    check(wait_for(lambda: not os.path.exists(folder), 60), "the folder is removed")


def check_installed(autostart):
    keys = registry()
    for name in ("Quorvi.exe", "quorvi.dll", "Uninstall.exe"):
        check(os.path.isfile(os.path.join(folder, name)), f"{name} installed")
    check(os.path.isfile(start_menu), "Start-menu shortcut")
    check(reg_value(keys, SCHEME, "") == "URL:Quorvi", "scheme's name")
    check(reg_value(keys, SCHEME, "URL Protocol") == "", "URL Protocol value, empty")
    check(reg_value(keys, SCHEME + r"\DefaultIcon", "") == f'"{exe}",0', "scheme's icon")
    check(reg_value(keys, SCHEME + r"\shell\open\command", "") == f'"{exe}" "%1"', "scheme's command")
    check(reg_value(keys, UNINSTALL, "DisplayName") == "Quorvi", "uninstall entry's name")
    check(reg_value(keys, UNINSTALL, "DisplayVersion") == "1.2.3", "uninstall entry's version")
    check(reg_value(keys, UNINSTALL, "Publisher") == "Quorvi", "uninstall entry's publisher")
    check(reg_value(keys, UNINSTALL, "DisplayIcon") == f'"{exe}",0', "uninstall entry's icon")
    check(reg_value(keys, UNINSTALL, "UninstallString") == f'"{folder_win}\\Uninstall.exe"', "uninstall command")
    run_value = reg_value(keys, RUN, "Quorvi")
    if autostart:
        check(run_value == f'"{exe}"', f"autostart value, quoted (is {run_value!r})")
    else:
        check(run_value is None, f"no autostart unless chosen (is {run_value!r})")


def check_removed():
    keys = registry()
    check(not os.path.exists(start_menu), "shortcut removed")
    check(reg_value(keys, RUN, "Quorvi") is None, "autostart value removed")
    check(not key_exists(keys, SCHEME), "scheme's keys removed")
    check(not key_exists(keys, UNINSTALL), "uninstall entry removed")


# What a user of the client has: settings in the registry, the engine's log.
wine("reg", "add", SETTINGS, "/v", "window_last_tab", "/d", "2", "/f")
os.makedirs(data_dir, exist_ok=True)
with open(os.path.join(data_dir, "quorvi.log"), "w") as log:
    log.write("a line\n")

def start_client():
    """The installed stand-in, running with its window open."""
    ready = os.path.join(work, "client-ready")
    if os.path.exists(ready):
        os.remove(ready)
    ready_win = subprocess.run(["winepath", "-w", ready], capture_output=True, text=True).stdout.strip()
    client = subprocess.Popen(["wine", folder + "/Quorvi.exe", ready_win])
    check(wait_for(lambda: os.path.exists(ready), 30), "the stand-in client started")
    return client


def stopped_within(client, seconds):
    try:
        client.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        client.kill()
        return False


# 1. Without autostart, then over it with autostart; the client running meanwhile.
install()
check_installed(autostart=False)
client = start_client()
install("/AUTOSTART")
check_installed(autostart=True)
check(stopped_within(client, 30), "the running client is stopped before its files are replaced")

# 2. Uninstall while the client runs: it is stopped, everything goes, the settings stay.
client = start_client()
uninstall()
check(stopped_within(client, 30), "the running client is stopped")
check_removed()
check(reg_value(registry(), SETTINGS, "window_last_tab") == "2", "settings kept")
check(os.path.isfile(os.path.join(data_dir, "quorvi.log")), "logs kept")

# 3. Asked to, the uninstaller removes the settings and logs too.
install()
uninstall("/REMOVESETTINGS")
check_removed()
check(not key_exists(registry(), SETTINGS), "settings removed when asked")
check(not os.path.exists(data_dir), "logs removed when asked")

print(f"installer_under_wine: {len(failures)} failure(s)")
sys.exit(1 if failures else 0)
