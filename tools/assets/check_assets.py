#!/usr/bin/env python3
"""Checks the asset directory against the game code.

    check_assets.py names --assets DIR [--code Classes]   every asset name the code uses exists
    check_assets.py files --assets DIR                    every .png is a sound PNG within
                                                          1024 x 768, every .plist is XML
    check_assets.py selftest                              the checker on small fixtures

`names` reads the string literals of Classes/*.cpp and *.h (comments skipped) that end in .png,
.mp3, .m4a or .plist. A literal with a printf number ("blue_layer_%d.png") is a frame or level
family built in a loop; it expands with the range in FAMILIES. A literal that is only a name's
start ("ConclusionSound_", to which the code appends a number and ".mp3") expands the same way
through PREFIXES. Exit status 1 lists every missing name.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__

import argparse
import os
import re
import struct
import tempfile
import xml.etree.ElementTree as ET
import zlib

EXTENSIONS = (".png", ".mp3", ".m4a", ".plist")
CANVAS = (1024, 768)

# Families the game builds in a loop, with the numbers it uses.
FAMILIES = {
    # selection screen buttons, one per experiment
    "Level_%d.png": range(1, 13),
    # lab machines and bottles
    "lightning-step-%d.png": range(1, 4),
    "fire-step-%d1.png": range(1, 4),
    "hot-liquid-step-%d.png": range(1, 4),
    "fire-step-%d.png": range(1, 4),
    "Pipe-animation-0%d.png": range(1, 3),
    "blue_layer_%d.png": range(1, 22),
    "pink_layer_%d.png": range(1, 22),
    # instruction and conclusion narration, one per experiment
    "StartInstructionSound_%d.mp3": range(1, 13),
    "ConclusionSound_%d.mp3": range(1, 13),
    # experiment frame animations
    "0%d_p11.png": range(1, 9),
    "jug-crossed%d.png": range(1, 6),
    "fall-%d.png": range(1, 4),
    "candle-flame-animation-%d.png": range(1, 4),
    "lighter flame animation_%d.png": range(1, 4),
    "vinegar-fall-step-%d.png": range(1, 4),
    "backing-fall-step-%d.png": range(1, 4),
    # numbered pictures that code may also load in a loop
    "Phase8_AREA_pizza %d.png": range(1, 5),
    "Phase8_AREA_Cloud-%d.png": range(2, 5),
    "P10_anim_note-%d.png": range(1, 6),
    "P10_T_note-%d.png": range(1, 5),
    "P10_T_note-%d-shadow.png": range(2, 5),
    "P10_T_glass-2-(%d).png": range(2, 5),
    "on_bottle_step-%d.png": range(1, 4),
    "tape-%d_p7.png": range(1, 4),
    "cell-%d_p7.png": range(1, 3),
    "wire-%d_p7.png": range(1, 3),
    "car-fan-%d_p1.png": range(1, 3),
    "wier_%d_p1.png": range(1, 3),
    "stare_%d_p1.png": range(1, 3),
    "Phase3_rubber %d.png": range(1, 3),
    "glueRing%d.png": range(1, 3),
}

# Name starts to which the code appends a number and then the extension ("Level_" + n + ".png"):
# every family whose number is followed directly by its extension.
PREFIXES = {}
for _family in FAMILIES:
    _start, _, _end = _family.partition("%d")
    if _end.lower() in EXTENSIONS:
        PREFIXES.setdefault(_start, []).append(_family)


# ---------------------------------------------------------------------------------------------
# Reading the code
# ---------------------------------------------------------------------------------------------

def string_literals(source):
    """The contents of the C++ string literals of a source text, comments and chars skipped."""
    out, i, n = [], 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "R" and source.startswith('R"', i) and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', source[i:])
            if not m:
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = source.find(end, i + m.end())
            if j < 0:
                break
            out.append(source[i + m.end():j])
            i = j + len(end)
        elif c == '"':
            j, buf = i + 1, []
            while j < n and source[j] != '"' and source[j] != "\n":
                if source[j] == "\\" and j + 1 < n:
                    buf.append(source[j:j + 2])
                    j += 2
                else:
                    buf.append(source[j])
                    j += 1
            out.append(unescape("".join(buf)))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'" and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return out


def unescape(s):
    return s.replace('\\"', '"').replace("\\\\", "\\")


def code_files(dirs):
    for d in dirs:
        if not os.path.isdir(d):
            continue
        for entry in sorted(os.listdir(d)):
            if entry.endswith((".cpp", ".h")):
                yield os.path.join(d, entry)


def expand(literal):
    """The asset names one literal stands for; raises KeyError for an unknown family."""
    key = literal.replace("{}", "%d")
    if "%" in key:
        if key not in FAMILIES:
            raise KeyError(literal)
        return [key % k for k in FAMILIES[key]]
    return [literal]


def used_names(dirs):
    """{asset name: first file that uses it} and a list of problems (unknown families)."""
    names, problems = {}, []
    for path in code_files(dirs):
        with open(path, encoding="utf-8", errors="replace") as f:
            literals = string_literals(f.read())
        for lit in literals:
            if lit in PREFIXES:
                candidates = [n for family in PREFIXES[lit] for n in expand(family)]
            elif lit.lower().endswith(EXTENSIONS):
                if lit.lower() in EXTENSIONS:
                    continue  # a bare extension is the tail of a name built in code
                try:
                    candidates = expand(lit)
                except KeyError:
                    problems.append(f"{os.path.basename(path)}: no range known for the family \"{lit}\" "
                                    f"(add it to FAMILIES in {os.path.basename(__file__)})")
                    continue
            else:
                continue
            for name in candidates:
                names.setdefault(name, os.path.basename(path))
    return names, problems


def check_names(assets, dirs):
    names, problems = used_names(dirs)
    present = set(os.listdir(assets)) if os.path.isdir(assets) else set()
    missing = sorted(n for n in names if n not in present)
    for n in missing:
        problems.append(f"missing asset \"{n}\" (used in {names[n]})")
    return len(names), problems


# ---------------------------------------------------------------------------------------------
# Checking the files
# ---------------------------------------------------------------------------------------------

def png_problem(path):
    """None for a complete, decodable PNG within the canvas, else what is wrong."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG"
    pos, idat, ihdr, ended = 8, [], None, False
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(chunk) != length or len(crc) != 4:
            return "truncated"
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + chunk) & 0xFFFFFFFF:
            return f"bad checksum in {kind.decode(errors='replace')}"
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            ended = True
            break
        pos += 12 + length
    if ihdr is None or not ended:
        return "truncated"
    w, h, depth, colour, _c, _f, interlace = ihdr
    if w > CANVAS[0] or h > CANVAS[1]:
        return f"{w} x {h} is larger than the {CANVAS[0]} x {CANVAS[1]} canvas"
    if w == 0 or h == 0:
        return "empty"
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None:
        return f"unknown colour type {colour}"
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        return f"image data does not decompress ({e})"
    if interlace == 0:
        expected = h * (1 + (w * channels * depth + 7) // 8)
        if len(raw) != expected:
            return f"image data holds {len(raw)} bytes, {expected} expected"
    return None


def check_files(assets):
    problems, count = [], 0
    for entry in sorted(os.listdir(assets)):
        path = os.path.join(assets, entry)
        if not os.path.isfile(path):
            continue
        if entry.endswith(".png"):
            count += 1
            p = png_problem(path)
            if p:
                problems.append(f"{entry}: {p}")
        elif entry.endswith(".plist"):
            count += 1
            try:
                root = ET.parse(path).getroot()
            except ET.ParseError as e:
                problems.append(f"{entry}: not XML ({e})")
                continue
            if root.tag != "plist":
                problems.append(f"{entry}: the root element is <{root.tag}>, not <plist>")
    return count, problems


# ---------------------------------------------------------------------------------------------
# Self-test
# ---------------------------------------------------------------------------------------------

def make_png(w, h):
    raw = b"".join(b"\x00" + b"\x00\x00\x00\x00" * w for _ in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def selftest():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    code = r'''
        // "ghost.png" in a comment is not a use
        /* nor "ghost2.mp3" here */
        auto a = Sprite::create("Beaker set.png");
        const char* fmt = "blue_layer_%d.png";
        playEffect("take a glass.mp3"); char q = '"';
        std::string s = std::string("ConclusionSound_") + std::to_string(n) + ".mp3";
        auto p = "x.plist"; auto other = "readme.txt";
        auto f = std::format("fall-{}.png", i);
        auto card = "Level_" + std::to_string(n) + ".png";
    '''
    expect("literals", string_literals('a("x\\"y.png") // "z.png"\n b(R"(r.png)")'), ['x"y.png', "r.png"])
    with tempfile.TemporaryDirectory() as tmp:
        src, assets = os.path.join(tmp, "Classes"), os.path.join(tmp, "Resources")
        os.makedirs(src)
        os.makedirs(assets)
        with open(os.path.join(src, "Demo.cpp"), "w") as f:
            f.write(code)
        present = ["Beaker set.png", "take a glass.mp3", "x.plist", "fall-1.png", "fall-2.png", "fall-3.png"]
        present += [f"blue_layer_{k}.png" for k in range(1, 22) if k != 7]
        present += [f"ConclusionSound_{k}.mp3" for k in range(1, 13) if k != 12]
        present += [f"Level_{k}.png" for k in range(1, 13)]
        for name in present:
            with open(os.path.join(assets, name), "wb") as f:
                f.write(make_png(4, 4) if name.endswith(".png") else b"<plist><dict/></plist>")
        count, problems = check_names(assets, [src])
        expect("names used", count, 1 + 21 + 1 + 12 + 1 + 3 + 12)
        expect("missing", problems, ['missing asset "ConclusionSound_12.mp3" (used in Demo.cpp)',
                                     'missing asset "blue_layer_7.png" (used in Demo.cpp)'])
        with open(os.path.join(src, "Demo.cpp"), "a") as f:
            f.write('auto u = "mystery_%d.png";\n')
        _c, problems = check_names(assets, [src])
        expect("unknown family reported", any("mystery_%d.png" in p for p in problems), True)

        with open(os.path.join(assets, "huge.png"), "wb") as f:
            f.write(make_png(1025, 2))
        with open(os.path.join(assets, "cut.png"), "wb") as f:
            f.write(make_png(8, 8)[:-20])
        with open(os.path.join(assets, "bad.plist"), "w") as f:
            f.write("<plist><dict>")
        _c, problems = check_files(assets)
        expect("file problems", sorted(p.split(":")[0] for p in problems), ["bad.plist", "cut.png", "huge.png"])
    if failures:
        print("check_assets selftest failed:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print("check_assets selftest passed")
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="command", required=True)
    n = sub.add_parser("names", help="every asset name the code uses exists")
    n.add_argument("--assets", required=True)
    n.add_argument("--code", action="append", help="source directory (repeatable; default Classes/)")
    f = sub.add_parser("files", help="every picture and property list is sound")
    f.add_argument("--assets", required=True)
    sub.add_parser("selftest", help="run the checker on small fixtures")
    args = ap.parse_args(argv)

    if args.command == "selftest":
        return selftest()
    if not os.path.isdir(args.assets):
        print(f"check_assets: no asset directory {args.assets} (build the 'assets' target first)", file=sys.stderr)
        return 1
    if args.command == "names":
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        dirs = args.code or [os.path.join(root, "Classes")]
        count, problems = check_names(args.assets, dirs)
        what = f"{count} asset names used by the code"
    else:
        count, problems = check_files(args.assets)
        what = f"{count} pictures and property lists"
    if problems:
        print(f"check_assets {args.command}: {len(problems)} problem(s) among {what}:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    print(f"check_assets {args.command}: {what}, all fine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
