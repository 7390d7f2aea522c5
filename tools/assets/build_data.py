#!/usr/bin/env python3
"""Puts the game's data files into the flat asset folder: the text table, the particle
definitions with their particle pictures, and the fonts.

- "multiLangText.plist" from Resources/text/, checked: "View1" ... "View12" and "Conclusion1" ...
  "Conclusion12", each an array of at least 11 texts (entry 10 is the one the game shows).
- The nine particle definitions from Resources/particles/, checked against the keys the particle
  system reads (a misspelt key would silently read as 0), and their pictures rasterised from the
  SVG sources there with rsvg-convert.
- "captions.tsv": the voice-over table Resources/sounds/voices.tsv (the file the game plays and
  the words the voice speaks), with the length of each built voice, for the captions.
- The experiments' play scripts from tests/play/, into "play/", for the demo mode.
- Fonts from Debian's packages: "arial.ttf" (Liberation Sans), "Arial Rounded MT Bold.ttf" (Comic
  Neue Bold: round and friendly) and "fallback.ttf" (DejaVu Sans, which the engine uses for any
  font name it cannot find).

Incremental: a file is written only when its content changes; pictures are rasterised again only
when their SVG (or rsvg-convert) changes, by a stamp in <out>/../.asset-cache/data/.
"""

from __future__ import annotations

import argparse
import hashlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEXT_TABLE = ROOT / "Resources" / "text" / "multiLangText.plist"
PARTICLES = ROOT / "Resources" / "particles"
VOICES = ROOT / "Resources" / "sounds" / "voices.tsv"
PLAY_SCRIPTS = ROOT / "tests" / "play"

TEXT_KEYS = [f"View{n}" for n in range(1, 13)] + [f"Conclusion{n}" for n in range(1, 13)]
LANGUAGES = 11  # entries per text; entry 10 is shown

PARTICLE_FILES = [
    "Complete_Particle.plist", "acfuelOverload.plist", "bananaDrop.plist", "beeBaloons.plist",
    "candleoff.plist", "chimney.plist", "diaperSmell.plist", "fireworkstars.plist", "pop.plist",
]

_COLOURS = [f"{when}Color{variance}{channel}"
            for when in ("start", "finish") for variance in ("", "Variance")
            for channel in ("Red", "Green", "Blue", "Alpha")]
PARTICLE_NUMBERS = set(_COLOURS) | {
    "maxParticles", "duration", "emitterType", "emissionRate",
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "sourcePositionVariancex", "sourcePositionVariancey",
    "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond", "rotatePerSecondVariance",
    "particleLifespan", "particleLifespanVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "blendFuncSource", "blendFuncDestination",
}
PARTICLE_STRINGS = {"textureFileName"}

# (asset name, Debian package, where the package puts the source)
FONTS = [
    ("arial.ttf", "fonts-liberation2", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
    ("Arial Rounded MT Bold.ttf", "fonts-comic-neue", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"),
    ("fallback.ttf", "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
]


class BuildError(Exception):
    pass


def plist_dict(path: Path) -> ET.Element:
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise BuildError(f"{path}: not well-formed XML: {e}") from None
    top = root.find("dict") if root.tag == "plist" else None
    if top is None:
        raise BuildError(f"{path}: expected <plist><dict>")
    return top


def pairs(path: Path, top: ET.Element) -> list[tuple[str, ET.Element]]:
    children = list(top)
    if len(children) % 2:
        raise BuildError(f"{path}: a <key> without its value")
    result = []
    for key, value in zip(children[0::2], children[1::2]):
        if key.tag != "key":
            raise BuildError(f"{path}: expected <key>, found <{value.tag}>")
        result.append((key.text or "", value))
    return result


def check_text_table(path: Path) -> None:
    table = {}
    for key, value in pairs(path, plist_dict(path)):
        if value.tag != "array":
            raise BuildError(f"{path}: {key} is <{value.tag}>, not <array>")
        if any(s.tag != "string" for s in value):
            raise BuildError(f"{path}: {key} holds something other than <string>")
        table[key] = [s.text or "" for s in value]
    for key in TEXT_KEYS:
        texts = table.get(key)
        if texts is None:
            raise BuildError(f"{path}: no {key}")
        if len(texts) < LANGUAGES:
            raise BuildError(f"{path}: {key} has {len(texts)} texts, needs one for each of {LANGUAGES} languages")
        empty = [i for i, t in enumerate(texts) if not t.strip()]
        if empty:
            raise BuildError(f"{path}: {key} has empty entries {empty}")


def check_particles(path: Path, textures: set[str]) -> str:
    """Checks one definition and returns the picture it names."""
    values: dict[str, object] = {}
    for key, value in pairs(path, plist_dict(path)):
        if key in PARTICLE_STRINGS:
            if value.tag != "string":
                raise BuildError(f"{path}: {key} must be a <string>")
            values[key] = value.text or ""
        elif key in PARTICLE_NUMBERS:
            if value.tag not in ("real", "integer"):
                raise BuildError(f"{path}: {key} must be <real> or <integer>")
            try:
                values[key] = float(value.text or "")
            except ValueError:
                raise BuildError(f"{path}: {key} is not a number: '{value.text}'") from None
        else:
            raise BuildError(f"{path}: unknown key '{key}' (the particle system would ignore it)")
    texture = values.get("textureFileName")
    if not texture:
        raise BuildError(f"{path}: no textureFileName")
    if texture not in textures:
        raise BuildError(f"{path}: its picture '{texture}' has no SVG source in {PARTICLES}")
    duration = values.get("duration", 0.0)
    if duration != -1 and duration <= 0:
        raise BuildError(f"{path}: duration must be -1 (endless) or positive, not {duration:g}")
    for key in ("maxParticles", "particleLifespan"):
        if values.get(key, 0.0) <= 0:
            raise BuildError(f"{path}: {key} must be positive")
    if values.get("emitterType", 0.0) not in (0.0, 1.0):
        raise BuildError(f"{path}: emitterType must be 0 (gravity) or 1 (radius)")
    return str(texture)


def install(source: Path, target: Path) -> bool:
    """Copies when the content differs; True when it wrote."""
    if target.exists() and target.read_bytes() == source.read_bytes():
        return False
    partial = target.with_name(".partial-" + target.name)
    shutil.copyfile(source, partial)
    partial.replace(target)
    return True


def rasterise(svg: Path, target: Path, cache: Path, rsvg_version: str) -> bool:
    stamp_file = cache / (target.name + ".stamp")
    wanted = hashlib.sha256(svg.read_bytes() + rsvg_version.encode()).hexdigest()
    if target.exists() and stamp_file.exists() and stamp_file.read_text().strip() == wanted:
        return False
    with tempfile.TemporaryDirectory(dir=cache) as tmp:
        png = Path(tmp) / target.name
        result = subprocess.run(["rsvg-convert", str(svg), "-o", str(png)], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        if result.returncode != 0 or not png.exists():
            raise BuildError(f"{svg}: rsvg-convert failed: {result.stderr.strip()}")
        install(png, target)
    stamp_file.write_text(wanted + "\n")
    return True


# MPEG-1 Layer III bit rates (kbit/s) and sample rates (Hz) by their header index.
_MP3_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0]
_MP3_RATES = [44100, 48000, 32000, 0]


def mp3_seconds(path: Path) -> float:
    """The length of a constant-bit-rate MP3 (what build_audio makes), from its first frame."""
    data = path.read_bytes()
    for i in range(len(data) - 3):
        if data[i] != 0xFF or (data[i + 1] & 0xFE) != 0xFA:  # sync, MPEG-1, Layer III
            continue
        kbps = _MP3_KBPS[data[i + 2] >> 4]
        rate = _MP3_RATES[(data[i + 2] >> 2) & 3]
        if kbps and rate:
            return (len(data) - i) * 8 / (kbps * 1000)
    raise BuildError(f"{path}: not an MP3 file")


def write_captions(voices: Path, out: Path) -> bool:
    """"captions.tsv": FILE, SECONDS, TEXT a line, from the voice table and the built voices."""
    lines = []
    for number, line in enumerate(voices.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        name, sep, text = line.partition("\t")
        if not sep or not text.strip():
            raise BuildError(f"{voices}:{number}: expected FILE, a tab and the words")
        sound = out / name
        if not sound.exists():
            raise BuildError(f"{voices}:{number}: {name} was not built (run build_audio.py first)")
        lines.append(f"{name}\t{mp3_seconds(sound):.2f}\t{text.strip()}\n")
    return write_text(out / "captions.tsv", "".join(lines))


def write_text(target: Path, text: str) -> bool:
    if target.exists() and target.read_text(encoding="utf-8") == text:
        return False
    partial = target.with_name(".partial-" + target.name)
    partial.write_text(text, encoding="utf-8")
    partial.replace(target)
    return True


def install_play_scripts(source: Path, target: Path) -> int:
    """Copies tests/play/experimentNN.play into play/, and drops scripts no longer there."""
    target.mkdir(exist_ok=True)
    wanted = {p.name: p for p in source.glob("experiment[0-9][0-9].play")}
    for old in target.glob("*.play"):
        if old.name not in wanted:
            old.unlink()
    return sum(install(p, target / name) for name, p in sorted(wanted.items()))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="the asset folder")
    args = parser.parse_args()
    out = args.out.resolve()
    cache = out.parent / ".asset-cache" / "data"
    try:
        missing = [f"{path} (Debian package {package})" for _, package, path in FONTS if not Path(path).exists()]
        if missing:
            raise BuildError("source fonts missing: " + "; ".join(missing) +
                             ": install them (tools/install-deps.sh)")
        if shutil.which("rsvg-convert") is None:
            raise BuildError("rsvg-convert is missing: install the Debian package librsvg2-bin")
        out.mkdir(parents=True, exist_ok=True)
        cache.mkdir(parents=True, exist_ok=True)
        written = 0

        check_text_table(TEXT_TABLE)
        written += install(TEXT_TABLE, out / TEXT_TABLE.name)

        sources = {p.stem + ".png": p for p in PARTICLES.glob("*.svg")}
        strays = sorted(p.name for p in PARTICLES.glob("*.plist") if p.name not in PARTICLE_FILES)
        if strays:
            raise BuildError(f"{PARTICLES}: definitions the game never loads: {', '.join(strays)}")
        used = set()
        for name in PARTICLE_FILES:
            path = PARTICLES / name
            if not path.exists():
                raise BuildError(f"{path}: missing")
            used.add(check_particles(path, set(sources)))
            written += install(path, out / name)
        rsvg = subprocess.run(["rsvg-convert", "--version"], stdout=subprocess.PIPE, text=True).stdout.strip()
        for texture in sorted(used):
            written += rasterise(sources[texture], out / texture, cache, rsvg)

        for name, _, path in FONTS:
            written += install(Path(path), out / name)

        written += write_captions(VOICES, out)
        written += install_play_scripts(PLAY_SCRIPTS, out / "play")

        print(f"build_data: text table, {len(PARTICLE_FILES)} particle definitions, {len(used)} particle "
              f"pictures, {len(FONTS)} fonts, captions, play scripts; {written} files written")
        return 0
    except BuildError as e:
        print(f"build_data: error: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
