#!/usr/bin/env python3
"""Lays every picture of the asset directory out on labelled PNG pages for review.

Pictures come in the order of their source module (menus, lab, each experiment), then any other
PNG in the directory (particle textures). Each cell shows the picture scaled to fit over a
checkerboard, so transparent parts and hit-area padding are visible, with its name and size.
A page is an SVG grid rendered by rsvg-convert; nothing else is needed.

    python3 tools/assets/contact_sheet.py --assets build/bin/Resources --out build/contact_sheet
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse
import base64
import re
import concurrent.futures
import os
import struct
import subprocess

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_pictures  # noqa: E402
import svg  # noqa: E402

COLS, ROWS = 5, 4
CELL_W, CELL_H = 300, 290
PIC_W, PIC_H = 280, 230
HEADER = 56


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def natural(name):
    return [int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", name)]


def ordered_names(assets):
    """(name, group) for every PNG in the directory, declared pictures first by module."""
    present = {n for n in os.listdir(assets) if n.endswith(".png")}
    out = []
    try:
        declared = build_pictures.collect()
    except build_pictures.BuildError:
        declared = {}
    by_source = {}
    for name, (_w, _h, _t, source) in declared.items():
        by_source.setdefault(source, []).append(name)
    for source in sorted(by_source):
        for name in sorted(by_source[source], key=natural):
            if name in present:
                out.append((name, os.path.splitext(source)[0]))
                present.discard(name)
    for name in sorted(present, key=natural):
        out.append((name, "other"))
    return out


def cell(assets, name, col, row):
    path = os.path.join(assets, name)
    size = png_size(path)
    x0, y0 = col * CELL_W + 10, HEADER + row * CELL_H + 10
    parts = [svg.rect(x0 - 4, y0 - 4, PIC_W + 8, PIC_H + 8, "#ffffff", r=6, stroke="#b0b8c0", sw=2)]
    label = name if len(name) <= 34 else name[:32] + "…"
    if size is None:
        parts.append(svg.text(x0 + PIC_W / 2, y0 + PIC_H / 2, "NOT A PNG", 28, fill=svg.RED))
        dims = "?"
    else:
        w, h = size
        k = min(PIC_W / w, PIC_H / h, 2.0)
        dw, dh = w * k, h * k
        ix, iy = x0 + (PIC_W - dw) / 2, y0 + (PIC_H - dh) / 2
        parts.append(svg.at(ix, iy, svg.checker(dw, dh, 10)))
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append(f'<image x="{ix:.1f}" y="{iy:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                     f'preserveAspectRatio="none" href="data:image/png;base64,{data}"/>')
        parts.append(svg.rect(ix, iy, dw, dh, "none", stroke="#ff4d6d", sw=1, opacity=0.6))
        dims = f"{w} × {h}"
    parts.append(svg.text(x0 + PIC_W / 2, y0 + PIC_H + 22, label, 15, weight="bold", family="DejaVu Sans"))
    parts.append(svg.text(x0 + PIC_W / 2, y0 + PIC_H + 40, dims, 13, fill="#5c6670", weight="normal",
                          family="DejaVu Sans"))
    return "".join(parts)


def render_page(assets, out_dir, number, total, entries):
    width, height = COLS * CELL_W, HEADER + ROWS * CELL_H
    groups = []
    for _n, g in entries:
        if g not in groups:
            groups.append(g)
    body = [svg.rect(0, 0, width, height, "#f4f6f8", stroke=None, sw=0),
            svg.text(16, 38, f"Quorvex pictures — page {number} of {total} — {', '.join(groups)}", 24,
                     anchor="start", family="DejaVu Sans")]
    for i, (name, _g) in enumerate(entries):
        body.append(cell(assets, name, i % COLS, i // COLS))
    svg_path = os.path.join(out_dir, f"page-{number:02d}.svg")
    png_path = os.path.join(out_dir, f"page-{number:02d}.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg.document(width, height, "".join(body)))
    proc = subprocess.run(["rsvg-convert", "--format", "png", "--output", png_path, svg_path],
                          capture_output=True, text=True)
    os.remove(svg_path)
    if proc.returncode != 0:
        return f"page {number}: {proc.stderr.strip()}"
    return None


def scenes():
    """(module, title, placements) of every SCENES entry in the picture modules."""
    out = []
    for entry in sorted(os.listdir(build_pictures.SOURCES)):
        if entry.endswith(".py") and not entry.startswith("_"):
            module = build_pictures.load_module(os.path.join(build_pictures.SOURCES, entry))
            for title, placements in getattr(module, "SCENES", []):
                out.append((os.path.splitext(entry)[0], title, placements))
    return out


def render_scene(assets, out_dir, number, module, title, placements):
    """One design-canvas composition: every picture placed as the game places its sprite."""
    body = [svg.rect(0, 0, 1024, 768, "#ffffff", stroke=None, sw=0)]
    missing = []
    for p in placements:
        path = os.path.join(assets, p["name"])
        size = png_size(path) if os.path.exists(path) else None
        if size is None:
            missing.append(p["name"])
            continue
        w, h = size
        ax, ay = p["anchor"]
        t = f"translate({p['x']:.2f} {768 - p['y']:.2f})"
        if p["rot"]:
            t += f" rotate({p['rot']})"
        t += f" scale({p['sx'] * (-1 if p['flip'] else 1)} {p['sy']})"
        t += f" translate({-ax * w:.2f} {-(1 - ay) * h:.2f})"
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        body.append(f'<g transform="{t}" opacity="{p["opacity"] / 255:.3f}"><image width="{w}" height="{h}" '
                    f'href="data:image/png;base64,{data}"/></g>')
    label = f"{module}: {title}" + (f"  (missing: {', '.join(missing)})" if missing else "")
    body.append(svg.rect(0, 0, 1024, 30, "#ffffff", stroke=None, sw=0, opacity=0.8))
    body.append(svg.text(8, 22, label, 18, anchor="start", family="DejaVu Sans",
                         fill=svg.RED if missing else svg.INK))
    svg_path = os.path.join(out_dir, f"scene-{number:02d}.svg")
    png_path = os.path.join(out_dir, f"scene-{number:02d}-{module}.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg.document(1024, 768, "".join(body)))
    proc = subprocess.run(["rsvg-convert", "--format", "png", "--output", png_path, svg_path],
                          capture_output=True, text=True)
    os.remove(svg_path)
    return f"scene {number}: {proc.stderr.strip()}" if proc.returncode != 0 else None


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True, help="the asset directory")
    ap.add_argument("--out", required=True, help="where the pages go")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.startswith(("page-", "scene-")) and old.endswith(".png"):
            os.remove(os.path.join(args.out, old))
    entries = ordered_names(args.assets)
    per_page = COLS * ROWS
    # Each source module starts a new page, so a screen's pictures are reviewed together.
    pages = []
    for group in dict.fromkeys(g for _n, g in entries):
        names = [e for e in entries if e[1] == group]
        pages += [names[i:i + per_page] for i in range(0, len(names), per_page)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        errors = [e for e in pool.map(lambda p: render_page(args.assets, args.out, p[0] + 1, len(pages), p[1]),
                                      enumerate(pages)) if e]
        compositions = scenes()
        errors += [e for e in pool.map(lambda c: render_scene(args.assets, args.out, c[0] + 1, *c[1]),
                                       enumerate(compositions)) if e]
    if errors:
        print("contact_sheet: " + "\n".join(errors), file=sys.stderr)
        return 1
    print(f"contact sheet: {len(entries)} pictures on {len(pages)} pages, {len(compositions)} scenes, in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
