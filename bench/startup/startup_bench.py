#!/usr/bin/env python3
"""Start-up benchmark of the whole game under a virtual X server.

Starts Xvfb and the local servers once, then runs the game several times and
prints for each run, then as medians: the time from process start to the
window, to the first frame with content, to the title's buttons, to the lobby
after a tap on "Guest" (the loading screen gone), the resident memory on the
title screen and in the lobby and the CPU and wake-ups over an idle spell in
the lobby (and once on the title screen). Also the time the local servers take
to print their ports. --smaps prints the first run's lobby memory by mapping;
--table goes on from the first run's lobby with OK on the first run's settings
popup to the tutorial table and prints its memory, idle CPU and wake-ups.

    python3 bench/startup/startup_bench.py [--runs 6] [--idle 10] [--build build/release]
                                           [--smaps] [--table] [--wrap "heaptrack -o FILE"]

Needs the release build (race_klondike, game_servers and the generated art)
and the packages xvfb, xdotool and x11-apps, which scripts/bootstrap installs.
Pictures are looked at with xwd, every few milliseconds, so the times are
good to about the time of one dump (10 to 30 ms).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwdshot  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TITLE = "Race Klondike"


class _Empty:
    height = 0
    width = 0


EMPTY = _Empty()
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x900x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def start_servers(build, data):
    started = time.monotonic()
    servers = subprocess.Popen(
        [os.path.join(build, "server", "app", "game_servers"),
         "--settings", os.path.join(ROOT, "config", "settings.json"),
         "--sandbox-users", os.path.join(ROOT, "config", "sandbox_social.json"),
         "--db", os.path.join(data, "players.sqlite"),
         "--game-port", "0", "--web-port", "0", "--relay-port", "0", "--store-port", "0"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ports = {}
    for line in servers.stdout:
        name, _, port = line.strip().rpartition(" port ")
        if port.isdigit():
            ports[name] = int(port)
        if "store" in ports:
            break
    return servers, ports, (time.monotonic() - started) * 1000


def find_window(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                           env=dict(os.environ, DISPLAY=display), capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def window_shot(display, window):
    """The window's picture, or None while it cannot be dumped (not yet viewable)."""
    try:
        return xwdshot.grab(display, window)
    except (subprocess.CalledProcessError, RuntimeError):
        return None


def has_content(shot):
    return shot is not None and len(shot.colours(step=8)) > 1


def is_button_green(r, g, b):
    return g > 110 and g > r + 50 and g > b + 30


def guest_button(shot, top=None):
    """The centre of the green "Guest" button in the lower third (or below top), or None."""
    xs, ys = [], []
    for y in range(shot.height * 2 // 3 if top is None else top, shot.height, 4):
        for x in range(0, shot.width, 4):
            if is_button_green(*shot.rgb(x, y)):
                xs.append(x)
                ys.append(y)
    if len(xs) < 200:
        return None
    return sum(xs) // len(xs), sum(ys) // len(ys)


def guest_button_in(shot):
    return guest_button(shot) if shot is not None else None


def loading_top_colour(shot):
    return shot.rgb(shot.width // 2, 8)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_field(pid, name):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def smaps_summary(pid, top=14):
    """Resident KiB by mapping, largest first: anonymous memory, the heap, each library."""
    sizes = {}
    name = None
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            fields = line.split()
            if len(fields) >= 5 and "-" in fields[0] and ":" not in fields[0]:
                path = fields[5] if len(fields) > 5 else "[anonymous]"
                name = os.path.basename(path) if path.startswith("/") else path
            elif fields and fields[0] == "Rss:":
                sizes[name] = sizes.get(name, 0) + int(fields[1])
    ranked = sorted(sizes.items(), key=lambda item: -item[1])
    rest = sum(size for _, size in ranked[top:])
    lines = ["    %-44s %8.1f MiB" % (mapping, size / 1024) for mapping, size in ranked[:top]]
    lines.append("    %-44s %8.1f MiB" % ("(the rest)", rest / 1024))
    return "\n".join(lines)


def idle(pid, seconds):
    """CPU in per cent of a core and wake-ups a second over an idle spell."""
    cpu0 = cpu_seconds(pid)
    switches0 = status_field(pid, "voluntary_ctxt_switches")
    time.sleep(seconds)
    cpu = (cpu_seconds(pid) - cpu0) / seconds * 100
    wakes = (status_field(pid, "voluntary_ctxt_switches") - switches0) / seconds
    return cpu, wakes


def table(args, display, window, pid, result):
    """A new player's first table: OK on the first run's settings popup opens the
    tutorial game, whose first step waits for a tap with a finger moving."""
    ok = wait_for("the settings popup's button",
                  lambda: guest_button(window_shot(display, window) or EMPTY, top=0), 10)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(ok[0]), str(ok[1]),
                    "click", "1"], env=dict(os.environ, DISPLAY=display), check=True)
    # The table's entry and the tutorial's first step come in well within this.
    time.sleep(args.settle + 4)
    result["table_rss_mib"] = status_field(pid, "VmRSS") / 1024
    result["table_cpu"], result["table_wakes"] = idle(pid, args.idle)
    if args.table_picture:
        window_shot(display, window).png(args.table_picture)


def wait_for(what, predicate, timeout_s, poll_s=0.003):
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(poll_s)
    raise RuntimeError("timed out waiting for " + what)


def one_run(args, display, ports, first):
    data = tempfile.mkdtemp(prefix="startup-bench-")
    env = dict(os.environ, DISPLAY=display, GAME_APP_DIR=args.build,
               GAME_CONFIG_DIR=os.path.join(ROOT, "config"), GAME_DATA_DIR=data,
               GAME_API_PATH="http://127.0.0.1:%d/api" % ports["web"],
               GAME_SANDBOX_STORE_URL="http://127.0.0.1:%d/sandbox/store" % ports["store"])
    if not os.path.exists("/dev/dri"):
        env.setdefault("SDL_RENDER_DRIVER", "software")
        env.setdefault("SDL_FRAMEBUFFER_ACCELERATION", "0")
    result = {}
    started = time.monotonic()
    command = args.wrap.split() + [os.path.join(args.build, "src", "app", "race_klondike")]
    game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    since = lambda: (time.monotonic() - started) * 1000  # noqa: E731
    try:
        window = wait_for("the window", lambda: find_window(display), 10)
        result["window_ms"] = since()
        wait_for("a frame with content", lambda: has_content(window_shot(display, window)), 10)
        result["content_ms"] = since()
        button = wait_for("the title's buttons",
                          lambda: guest_button_in(window_shot(display, window)), 15)
        result["buttons_ms"] = since()
        title = wait_for("a picture of the title", lambda: window_shot(display, window), 5)
        result["title_rss_mib"] = status_field(game.pid, "VmRSS") / 1024
        if first:
            result["title_cpu"], result["title_wakes"] = idle(game.pid, args.idle)
        loading = loading_top_colour(title)
        clicked = time.monotonic()
        subprocess.run(["xdotool", "mousemove", "--window", window, str(button[0]),
                        str(button[1]), "click", "1"],
                       env=dict(os.environ, DISPLAY=display), check=True)

        def lobby():
            shot = window_shot(display, window)
            return (shot is not None and loading_top_colour(shot) != loading and
                    guest_button(shot) is None)

        wait_for("the lobby", lobby, 15)
        result["lobby_ms"] = (time.monotonic() - clicked) * 1000
        # The tap comes once the buttons show, so from start is the two added.
        result["lobby_from_start_ms"] = result["buttons_ms"] + result["lobby_ms"]
        # The lobby's entry animations end before the idle spell begins.
        time.sleep(args.settle)
        result["rss_mib"] = status_field(game.pid, "VmRSS") / 1024
        if first and args.smaps:
            print("lobby resident set of run 1: anonymous %.1f MiB, files %.1f MiB, shared %.1f MiB"
                  % tuple(status_field(game.pid, field) / 1024
                          for field in ("RssAnon", "RssFile", "RssShmem")))
            print(smaps_summary(game.pid), flush=True)
        result["lobby_cpu"], result["lobby_wakes"] = idle(game.pid, args.idle)
        if first and args.picture:
            window_shot(display, window).png(args.picture)
        if first and args.table:
            table(args, display, window, game.pid, result)
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        shutil.rmtree(data, ignore_errors=True)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=6)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of each idle spell")
    parser.add_argument("--settle", type=float, default=4.0,
                        help="seconds between the lobby's first picture and the idle spell")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--picture", help="writes the first run's lobby as this PNG")
    parser.add_argument("--wrap", default="",
                        help="a command the game runs under, such as \"heaptrack -o FILE\"; "
                             "the memory and CPU figures are then the wrapper's")
    parser.add_argument("--table", action="store_true",
                        help="after the first run's lobby, OK on the settings popup opens the "
                             "tutorial table, whose idle CPU and wake-ups are printed")
    parser.add_argument("--table-picture", help="writes the first run's table as this PNG")
    parser.add_argument("--smaps", action="store_true",
                        help="prints the first run's lobby memory by mapping")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    for tool in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            sys.exit("startup_bench: %s is missing; run bash scripts/bootstrap" % tool)

    xvfb, display = start_xvfb()
    server_data = tempfile.mkdtemp(prefix="startup-bench-servers-")
    server_times = []
    servers = None
    try:
        # Server start-up alone, on a store that already exists after the first.
        for _ in range(3):
            servers, ports, ms = start_servers(args.build, server_data)
            server_times.append(ms)
            servers.terminate()
            servers.wait()
        servers, ports, ms = start_servers(args.build, server_data)
        server_times.append(ms)
        print("local servers ready: %s ms (median %.0f)" % (
            " ".join("%.0f" % t for t in server_times), statistics.median(server_times)))
        keys = ["window_ms", "content_ms", "buttons_ms", "lobby_ms", "lobby_from_start_ms",
                "title_rss_mib", "rss_mib", "lobby_cpu", "lobby_wakes"]
        runs = []
        for index in range(args.runs):
            run = one_run(args, display, ports, index == 0)
            runs.append(run)
            line = " ".join("%s=%.1f" % (key, run[key]) for key in keys)
            if "title_cpu" in run:
                line += " title_cpu=%.2f title_wakes=%.1f" % (run["title_cpu"], run["title_wakes"])
            print("run %d: %s" % (index + 1, line), flush=True)
        print("median over %d runs (the first is cold):" % len(runs))
        labels = {
            "window_ms": "window mapped (ms from start)",
            "content_ms": "first frame with content (ms)",
            "buttons_ms": "title's buttons (ms)",
            "lobby_ms": "lobby after the tap on Guest (ms)",
            "lobby_from_start_ms": "lobby from start, title time + tap to lobby (ms)",
            "title_rss_mib": "resident memory on the title screen (MiB)",
            "rss_mib": "resident memory in the lobby (MiB)",
            "lobby_cpu": "idle CPU in the lobby (% of a core; target <= 0.5)",
            "lobby_wakes": "wake-ups a second, idle in the lobby (target <= 5)",
        }
        for key in keys:
            print("  %-52s %8.2f" % (labels[key], statistics.median(r[key] for r in runs)))
        print("  %-52s %8.2f" % ("idle CPU on the title screen (% of a core)", runs[0]["title_cpu"]))
        print("  %-52s %8.2f" % ("wake-ups a second, idle on the title (target <= 2)",
                                 runs[0]["title_wakes"]))
        if "table_cpu" in runs[0]:
            print("  %-52s %8.2f" % ("resident memory at the tutorial table (MiB)",
                                     runs[0]["table_rss_mib"]))
            print("  %-52s %8.2f" % ("idle CPU at the tutorial table (% of a core)",
                                     runs[0]["table_cpu"]))
            print("  %-52s %8.2f" % ("wake-ups a second, idle at the tutorial table",
                                     runs[0]["table_wakes"]))
    finally:
        if servers is not None:
            servers.terminate()
            servers.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(server_data, ignore_errors=True)


if __name__ == "__main__":
    main()
