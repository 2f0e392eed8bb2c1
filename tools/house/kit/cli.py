"""tools/house/build: writes (or with --check compares) every scene and prefab the recipes make,
then runs each scene for one headless frame."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from .house import GENERATED, House
from .model import RecipeError


def owned(content):
    """Files the kit owns now: every prefab, and the scenes it generated."""
    out = set()
    pre = os.path.join(content, "prefabs")
    for d, _, files in os.walk(pre):
        for f in files:
            if f.endswith(".json"):
                out.add(os.path.relpath(os.path.join(d, f), content))
    scenes = os.path.join(content, "scenes")
    if os.path.isdir(scenes):
        for f in os.listdir(scenes):
            p = os.path.join(scenes, f)
            if f.endswith(".json") and os.path.isfile(p):
                with open(p, encoding="utf-8") as fh:
                    if fh.readline().startswith("// " + GENERATED):
                        out.add(os.path.relpath(p, content))
    return out


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def differences(content, files):
    """Content-relative paths that do not match what the recipes make, each with why."""
    out = []
    for rel, text in sorted(files.items()):
        now = read(os.path.join(content, rel))
        if now is None:
            out.append((rel, "missing"))
        elif now != text:
            out.append((rel, "differs from its recipe"))
    for rel in sorted(owned(content) - set(files)):
        out.append((rel, "is made by no recipe"))
    return out


def write(content, files):
    changed = []
    for rel, why in differences(content, files):
        path = os.path.join(content, rel)
        if rel in files:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(files[rel])
            os.replace(tmp, path)
            changed.append(f"wrote {rel}")
        else:
            os.remove(path)
            changed.append(f"removed {rel} (made by no recipe)")
    # Folders of prefab kinds that went away.
    pre = os.path.join(content, "prefabs")
    for d, _, _ in os.walk(pre, topdown=False):
        if d != pre and not os.listdir(d):
            os.rmdir(d)
    return changed


def run_scenes(game, content, scenes):
    """One headless frame of each scene; a failure names the scene and shows the game's messages."""
    failures = []
    for rel in scenes:
        with tempfile.TemporaryDirectory(prefix="house_run_") as tmp:
            trace = os.path.join(tmp, "trace.jsonl")
            cmd = [game, "--headless", "--frames", "1", "--content", content, "--scene-file", rel,
                   "--data-dir", os.path.join(tmp, "data"), "--trace", trace]
            p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            errors = []
            if os.path.exists(trace):
                with open(trace, encoding="utf-8") as f:
                    for line in f:
                        r = json.loads(line)
                        if r.get("type") == "log" and r.get("level") == "error":
                            errors.append(r.get("message", ""))
            if p.returncode != 0 or errors:
                why = f"exit {p.returncode}" if p.returncode != 0 else "errors logged"
                tail = "\n".join((p.stderr.strip().splitlines() + errors)[-12:])
                failures.append(f"{rel}: the one-frame headless run failed ({why}):\n{tail}")
            else:
                print(f"ran {rel}: one headless frame, exit 0")
    return failures


def main(argv=None):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(prog="tools/house/build", description=__doc__)
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail, naming the files, when the committed scenes and prefabs differ")
    ap.add_argument("--no-run", action="store_true", help="skip the one-frame headless run of each scene")
    ap.add_argument("--game", help="the game executable to run the scenes with (default: build/play/app/game, "
                                   "built first by tools/setup play)")
    ap.add_argument("--list", action="store_true", help="print the tables of rooms and placements and stop")
    args = ap.parse_args(argv)
    content = os.path.join(root, "content")
    try:
        house = House(root, here)
        if args.list:
            print_tables(house)
            return 0
        files = house.files()
    except RecipeError as e:
        print(f"tools/house/build: {e}", file=sys.stderr)
        return 1
    if args.check:
        diff = differences(content, files)
        if diff:
            for rel, why in diff:
                print(f"tools/house/build --check: content/{rel} {why}", file=sys.stderr)
            print("tools/house/build --check: run tools/house/build and commit what it writes", file=sys.stderr)
            return 1
        print(f"tools/house/build --check: {len(files)} files match their recipes")
    else:
        for line in write(content, files):
            print(line)
    if args.no_run:
        return 0
    game = args.game
    if not game:
        subprocess.run([os.path.join(root, "tools", "setup"), "play"], check=True)
        game = os.path.join(root, "build", "play", "app", "game")
    failures = run_scenes(game, content, [s.path for s in house.scenes])
    for f in failures:
        print(f"tools/house/build: {f}", file=sys.stderr)
    return 1 if failures else 0


def print_tables(house):
    print("rooms:")
    print(f"  {'id':<16} {'scene':<10} {'origin':<20} {'size':<20} {'surface':<8} light")
    for r in sorted(house.rooms.values(), key=lambda r: (r.scene, r.id)):
        print(f"  {r.id:<16} {r.scene:<10} {str(list(r.origin)):<20} {str(list(r.size)):<20} {r.surface:<8} "
              f"{r.light or '-'}")
    print("placements:")
    print(f"  {'id':<24} {'prefab':<24} {'room':<16} position")
    for p in house.placements:
        print(f"  {p.room + '_' + p.id:<24} {p.prefab:<24} {p.room:<16} {list(p.position)}")
