#!/usr/bin/env python3
"""Builds every picture of the game from Resources/pictures/ into the flat asset directory.

Sources are hand-drawn SVG files (the picture is named after the file, with .png) and Python
modules that declare PICTURES, a list of (name, width, height, svg body) made with
tools/assets/svg.py. Each picture's SVG is written to <out>/../.asset-cache/pictures/ and only
pictures whose SVG text changed are rasterised again, with rsvg-convert, in parallel.

    python3 tools/assets/build_pictures.py --out build/bin/Resources --jobs 8
    python3 tools/assets/build_pictures.py --list
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse
import concurrent.futures
import hashlib
import importlib.util
import os
import re
import subprocess
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, "tools", "assets")
SOURCES = os.path.join(ROOT, "Resources", "pictures")
MANIFEST = "pictures.manifest"
RASTERISER = "rsvg-convert"

sys.path.insert(0, TOOLS)
import svg  # noqa: E402


class BuildError(Exception):
    pass


def load_module(path):
    name = "quorvex_pictures_" + os.path.splitext(os.path.basename(path))[0]
    module_spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(module_spec)
    sys.path.insert(0, os.path.dirname(path))
    try:
        module_spec.loader.exec_module(module)
    finally:
        sys.path.pop(0)
    return module


def svg_size(text, path):
    m_w = re.search(r'<svg[^>]*\swidth="(\d+)(?:px)?"', text)
    m_h = re.search(r'<svg[^>]*\sheight="(\d+)(?:px)?"', text)
    if not (m_w and m_h):
        raise BuildError(f"{path}: the <svg> element needs integer width and height")
    return int(m_w.group(1)), int(m_h.group(1))


def collect(sources=SOURCES):
    """Every declared picture as {name: (width, height, svg text, source)}; a name declared twice
    is an error that names both sources."""
    pictures = {}

    def put(name, w, h, text, source):
        if not name.endswith(".png"):
            raise BuildError(f"{source}: picture name '{name}' does not end in .png")
        if name in pictures:
            raise BuildError(f"duplicate picture '{name}' in {source} and {pictures[name][3]}")
        if not (0 < w <= 1024 and 0 < h <= 768):
            raise BuildError(f"{source}: picture '{name}' is {w} x {h}, outside the 1024 x 768 canvas")
        pictures[name] = (w, h, text, source)

    for entry in sorted(os.listdir(sources)):
        path = os.path.join(sources, entry)
        if entry.endswith(".svg"):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            w, h = svg_size(text, path)
            put(entry[:-4] + ".png", w, h, text, entry)
        elif entry.endswith(".py") and not entry.startswith("_"):
            module = load_module(path)
            declared = getattr(module, "PICTURES", None)
            if declared is None:
                continue  # a helper module shared by several screens
            for item in declared:
                name, w, h, body = item
                put(name, w, h, svg.document(w, h, body), entry)
    return pictures


def rasteriser_version():
    try:
        out = subprocess.run([RASTERISER, "--version"], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        raise BuildError(f"{RASTERISER} is needed to build pictures (Debian package librsvg2-bin): {e}")
    return out.stdout.strip()


def cache_key(name):
    # File names may hold spaces and brackets; the cache keeps them readable but safe.
    return re.sub(r"[^A-Za-z0-9._-]", "_", name) + "-" + hashlib.sha1(name.encode()).hexdigest()[:8]


def rasterise(name, w, h, svg_path, out_dir):
    target = os.path.join(out_dir, name)
    tmp = os.path.join(out_dir, f".{cache_key(name)}.tmp.png")
    proc = subprocess.run([RASTERISER, "--width", str(w), "--height", str(h), "--format", "png",
                           "--output", tmp, svg_path], capture_output=True, text=True)
    if proc.returncode != 0 or not os.path.exists(tmp):
        if os.path.exists(tmp):
            os.remove(tmp)
        return f"{name}: {RASTERISER} failed: {proc.stderr.strip() or proc.returncode}"
    os.replace(tmp, target)
    return None


def build(out_dir, jobs, verbose=False, sources=SOURCES):
    started = time.monotonic()
    pictures = collect(sources)
    version = rasteriser_version()
    out_dir = os.path.abspath(out_dir)
    cache = os.path.join(os.path.dirname(out_dir), ".asset-cache", "pictures")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(cache, exist_ok=True)

    todo = []
    for name, (w, h, text, _source) in sorted(pictures.items()):
        key = cache_key(name)
        svg_path = os.path.join(cache, key + ".svg")
        stamp_path = os.path.join(cache, key + ".stamp")
        digest = hashlib.sha256((version + "\n" + text).encode()).hexdigest()
        old = None
        if os.path.exists(stamp_path):
            with open(stamp_path) as f:
                old = f.read().strip()
        if old == digest and os.path.exists(os.path.join(out_dir, name)):
            continue
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(text)
        if os.path.exists(stamp_path):
            os.remove(stamp_path)  # a failed render must not look up to date next time
        todo.append((name, w, h, svg_path, stamp_path, digest))

    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {pool.submit(rasterise, n, w, h, p, out_dir): (n, s, d) for n, w, h, p, s, d in todo}
        for fut in concurrent.futures.as_completed(futures):
            name, stamp_path, digest = futures[fut]
            err = fut.result()
            if err:
                errors.append(err)
                continue
            with open(stamp_path, "w") as f:
                f.write(digest + "\n")
            if verbose:
                print("  picture", name)

    # Pictures that are no longer declared leave the asset directory; files of the other
    # builders (sounds, particle textures) are never touched because they were never listed here.
    manifest_path = os.path.join(cache, MANIFEST)
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            previous = {line.rstrip("\n") for line in f if line.strip()}
        for gone in sorted(previous - set(pictures)):
            target = os.path.join(out_dir, gone)
            if os.path.exists(target):
                os.remove(target)
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.writelines(n + "\n" for n in sorted(pictures))

    if errors:
        raise BuildError("pictures that failed to render:\n  " + "\n  ".join(sorted(errors)))
    took = time.monotonic() - started
    print(f"pictures: {len(pictures)} declared, {len(todo)} rendered in {took:.1f} s")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", help="the asset directory to write the PNG files into")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel rasterisers")
    ap.add_argument("--list", action="store_true", help="print every picture name and size, then exit")
    ap.add_argument("--sources", default=SOURCES, help="the picture sources (default: Resources/pictures)")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args(argv)
    try:
        if args.list:
            for name, (w, h, _t, source) in sorted(collect(args.sources).items()):
                print(f"{name}\t{w}x{h}\t{source}")
            return 0
        if not args.out:
            ap.error("--out is required unless --list is given")
        build(args.out, args.jobs, args.verbose, args.sources)
    except BuildError as e:
        print(f"build_pictures: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
