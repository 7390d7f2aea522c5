#!/usr/bin/env python3
"""Builds every sound the game plays into the flat asset folder.

Three kinds, each from data in Resources/sounds/:
- voice-overs (voices.tsv, and the popup narration from entry 10 of the text table), spoken by
  festival with the slt HTS voice (espeak-ng when festival or that voice is missing), trimmed,
  normalised, 44.1 kHz mono;
- effects (effects.txt): layers of sox synth recipes, mixed, normalised, and for the effects the
  game loops, with the end faded into the start;
- music (music.txt): note lists rendered with sox, a whole number of beats with every note
  enveloped to silence at its edges, so the loop joins on a beat without a click.
Everything is encoded to MP3 with lame ("Sparkling.m4a" too: the player recognises MP3 data by
its content, whatever the name).

Incremental: each output has a stamp in <out>/../.asset-cache/audio/ holding the hash of its
recipe or text, of the tool versions and of this script; a file whose stamp matches is kept.
"""

from __future__ import annotations

import argparse
import array
import concurrent.futures
import dataclasses
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOUNDS = ROOT / "Resources" / "sounds"
TEXT_TABLE = ROOT / "Resources" / "text" / "multiLangText.plist"
RATE = 44100
FESTIVAL_VOICE = "(voice_cmu_us_slt_arctic_hts)"
SHOWN_ENTRY = 10  # the text table's English entry, the one the popup shows

# How long the popup keeps each experiment's instruction and conclusion up (seconds, by
# experiment number). The narration starts 1.8 s in; the conclusion's is cut 3 s after its time
# by the selection screen's music. A narration longer than that is reported.
INSTRUCTION_SECONDS = {1: 7, 2: 9, 3: 8, 4: 5, 5: 7, 6: 11, 7: 6, 8: 9, 9: 9, 10: 8, 11: 7, 12: 7}
CONCLUSION_SECONDS = {1: 8, 2: 10, 3: 7, 4: 12, 5: 9, 6: 12, 7: 12, 8: 8, 9: 8, 10: 8, 11: 11, 12: 10}
NARRATION_DELAY = 1.8
CONCLUSION_GRACE = 3.0

LAME_BITRATE = {"voice": 64, "effect": 96, "music": 128}


class BuildError(Exception):
    pass


@dataclasses.dataclass
class Job:
    name: str  # the file name in the asset folder
    kind: str  # "voice", "effect" or "music"
    recipe: object  # the text to speak, or the parsed recipe
    budget: float | None = None  # seconds a narration may last


# ---------------------------------------------------------------------------------------------
# Sources


def read_text_table(path: Path) -> dict[str, list[str]]:
    root = ET.parse(path).getroot()
    top = root.find("dict")
    if top is None:
        raise BuildError(f"{path}: no <plist><dict>")
    table: dict[str, list[str]] = {}
    children = list(top)
    for key, value in zip(children[0::2], children[1::2]):
        if key.tag != "key" or value.tag != "array":
            raise BuildError(f"{path}: expected <key> then <array>, found <{key.tag}> <{value.tag}>")
        table[key.text or ""] = [s.text or "" for s in value]
    return table


def read_tsv(path: Path) -> list[tuple[str, str]]:
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or not parts[0] or not parts[1].strip():
            raise BuildError(f"{path}:{number}: expected FILE<TAB>TEXT")
        rows.append((parts[0], parts[1].strip()))
    return rows


def spoken(text: str, pronounce: dict[str, str]) -> str:
    """The text as the voice should read it: whole words respelled where the voice misreads them."""
    return re.sub(r"[A-Za-z']+", lambda m: pronounce.get(m.group(0), m.group(0)), text)


def read_sections(path: Path) -> list[tuple[str, list[tuple[int, str]]]]:
    """'[NAME]' headers, each followed by its lines (with line numbers). A line whose first
    character other than a blank is '#' is a comment ('#' elsewhere is a sharp, as in F#4)."""
    sections: list[tuple[str, list[tuple[int, str]]]] = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip()
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        header = re.fullmatch(r"\[(.+)\]", line.strip())
        if header:
            sections.append((header.group(1), []))
        elif not sections:
            raise BuildError(f"{path}:{number}: a line before the first [NAME]")
        else:
            sections[-1][1].append((number, line))
    return sections


def to_number(word: str, where: str) -> float:
    try:
        return float(word)
    except ValueError:
        raise BuildError(f"{where}: '{word}' is not a number") from None


@dataclasses.dataclass
class Effect:
    layers: list[tuple[float, list[str]]]  # (start in seconds, sox effects)
    level: float = -4.0  # peak after normalising, dBFS
    loop: float = 0.0  # crossfade of the end into the start, seconds


def parse_effects(path: Path) -> dict[str, Effect]:
    effects = {}
    for name, lines in read_sections(path):
        fx = Effect(layers=[])
        for number, line in lines:
            words = line.split()
            where = f"{path}:{number}"
            if words[0] in ("level", "loop") and len(words) != 2:
                raise BuildError(f"{where}: {words[0]} takes one number")
            if words[0] == "level":
                fx.level = to_number(words[1], where)
            elif words[0] == "loop":
                fx.loop = to_number(words[1], where)
            else:
                start = 0.0
                if words[0].startswith("@"):
                    start = to_number(words[0][1:], where)
                    words = words[1:]
                if not words or words[0] != "synth":
                    raise BuildError(f"{where}: a layer starts with synth (or @SECONDS synth)")
                fx.layers.append((start, words))
        if not fx.layers:
            raise BuildError(f"{path}: [{name}] has no layer")
        if name in effects:
            raise BuildError(f"{path}: [{name}] twice")
        effects[name] = fx
    return effects


@dataclasses.dataclass
class Voice:
    name: str
    wave: str
    gain: float
    release: float
    hold: float | None
    fx: list[str]
    notes: list[tuple[str, float]]  # (pitch, or "r" for a rest, "x" for a noise hit; beats)


@dataclasses.dataclass
class Tune:
    tempo: float
    beats: int
    level: float
    voices: list[Voice]


NOTE = re.compile(r"([A-G][#b]?-?\d|r|x)/(\d+(?:\.\d+)?)")


def parse_music(path: Path) -> dict[str, Tune]:
    tunes = {}
    for name, lines in read_sections(path):
        tune = Tune(tempo=0, beats=0, level=-3.0, voices=[])
        for number, line in lines:
            where = f"{path}:{number}"
            words = line.split()
            if line[0].isspace():
                if not tune.voices:
                    raise BuildError(f"{where}: notes before any voice")
                for token in words:
                    if token == "|":
                        continue
                    m = NOTE.fullmatch(token)
                    if not m:
                        raise BuildError(f"{where}: '{token}' is not PITCH/BEATS")
                    tune.voices[-1].notes.append((m.group(1), float(m.group(2))))
            elif words[0] in ("tempo", "beats", "level") and len(words) != 2:
                raise BuildError(f"{where}: {words[0]} takes one number")
            elif words[0] == "tempo":
                tune.tempo = to_number(words[1], where)
            elif words[0] == "beats":
                tune.beats = int(to_number(words[1], where))
            elif words[0] == "level":
                tune.level = to_number(words[1], where)
            elif words[0] == "voice":
                if len(words) < 3:
                    raise BuildError(f"{where}: voice NAME WAVE [gain=DB] [release=S] [hold=S] [fx=...]")
                head = line.split("fx=", 1)
                fx = head[1].split() if len(head) > 1 else []
                options = dict(w.split("=", 1) for w in head[0].split()[3:] if "=" in w)
                unknown = set(options) - {"gain", "release", "hold"}
                if unknown:
                    raise BuildError(f"{where}: unknown voice option {', '.join(sorted(unknown))}")
                hold = to_number(options["hold"], where) if "hold" in options else None
                tune.voices.append(Voice(name=words[1], wave=words[2],
                                         gain=to_number(options.get("gain", "0"), where),
                                         release=to_number(options.get("release", "0.05"), where),
                                         hold=hold, fx=fx, notes=[]))
            else:
                raise BuildError(f"{where}: unknown line '{words[0]}'")
        if tune.tempo <= 0 or tune.beats <= 0 or not tune.voices:
            raise BuildError(f"{path}: [{name}] needs tempo, beats and at least one voice")
        for v in tune.voices:
            total = sum(b for _, b in v.notes)
            if abs(total - tune.beats) > 1e-6:
                raise BuildError(f"{path}: [{name}] voice {v.name} has {total:g} beats, not {tune.beats}")
        tunes[name] = tune
    return tunes


# ---------------------------------------------------------------------------------------------
# Tools


WARNINGS: list[str] = []


def run(cmd: list[str], what: str) -> None:
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise BuildError(f"{what}: {cmd[0]} failed ({result.returncode}): {result.stderr.strip()[-600:]}")
    # A recipe that clips sounds harsh: say so, so that its gains get lowered.
    for line in result.stderr.splitlines():
        if "clipped" in line:
            WARNINGS.append(f"{what}: {line.strip()}")


def first_line(cmd: list[str]) -> str:
    try:
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    except FileNotFoundError:
        return "missing"
    return out.strip().splitlines()[0] if out.strip() else "unknown"


def require(tool: str, package: str) -> None:
    if shutil.which(tool) is None:
        raise BuildError(f"'{tool}' is missing: install the Debian package {package} (tools/install-deps.sh)")


def festival_works(tmp: Path) -> bool:
    if shutil.which("text2wave") is None:
        return False
    text = tmp / "probe.txt"
    out = tmp / "probe.wav"
    text.write_text("Hello.\n", encoding="utf-8")
    # text2wave exits 0 even when the voice is unknown; only the written file tells.
    subprocess.run(["text2wave", "-eval", FESTIVAL_VOICE, str(text), "-o", str(out)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out.exists() and out.stat().st_size > 1000


def speak(engine: str, text: str, out: Path, tmp: Path) -> None:
    if engine == "festival":
        source = tmp / "text.txt"
        source.write_text(text + "\n", encoding="utf-8")
        run(["text2wave", "-eval", FESTIVAL_VOICE, str(source), "-o", str(out)], f"festival '{text}'")
        if not out.exists() or out.stat().st_size <= 44:
            raise BuildError(f"festival wrote no audio for '{text}'")
    else:
        run(["espeak-ng", "-v", "en-us", "-s", "165", "-w", str(out), text], f"espeak-ng '{text}'")


# ---------------------------------------------------------------------------------------------
# Samples


def read_wav(path: Path) -> array.array:
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise BuildError(f"{path}: expected 16-bit mono")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def write_wav(path: Path, data: array.array) -> None:
    out = array.array("h", data)
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(out.tobytes())


def join_loop(samples: array.array, seconds: float) -> array.array:
    """Fades the last `seconds` into the first, so that playing the result over and over has no
    seam: it ends exactly where its start continues. Equal-power, since the looped effects are
    noisy (uncorrelated at the seam)."""
    n = int(round(seconds * RATE))
    if n <= 0:
        return samples
    if 2 * n >= len(samples):
        raise BuildError("loop crossfade longer than half the sound")
    body = len(samples) - n
    out = array.array("h", samples[:body])
    for i in range(n):
        t = (i + 0.5) / n
        v = samples[i] * math.sin(t * math.pi / 2) + samples[body + i] * math.cos(t * math.pi / 2)
        out[i] = max(-32768, min(32767, int(round(v))))
    return out


def duration(path: Path) -> float:
    with wave.open(str(path), "rb") as w:
        return w.getnframes() / w.getframerate()


SOX = ["sox", "-R", "-V2"]  # -R: the same noise on every run, so builds are reproducible
SOX_OUT = ["-r", str(RATE), "-c", "1", "-b", "16"]
SOX_NULL = ["-r", str(RATE), "-c", "1", "-n"]  # synthesise at the output rate: no resampling
SOX_TMP = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]  # no clipping between steps
HEADROOM = -10.0  # dB each music note drops before its filters; the level is set at the end


def render_effect(fx: Effect, out: Path, tmp: Path, what: str) -> None:
    layers = []
    for i, (start, effects) in enumerate(fx.layers):
        layer = tmp / f"layer{i}.wav"
        run(SOX + SOX_NULL + SOX_TMP + [str(layer)] + effects, f"{what} layer {i + 1}")
        if start > 0:
            # Delayed in a second pass: in a layer of pieces (':') a pad would only move the last one.
            shifted = tmp / f"layer{i}-at.wav"
            run(SOX + [str(layer), str(shifted), "pad", f"{start}", "0"], f"{what} layer {i + 1} start")
            layer = shifted
        layers.append(layer)
    mixed = tmp / "mixed.wav"
    if len(layers) == 1:
        shutil.copy(layers[0], mixed)
    else:
        run(SOX + ["-m"] + [str(p) for p in layers] + SOX_TMP + [str(mixed)], f"{what} mix")
    level = tmp / "level.wav"
    run(SOX + [str(mixed)] + SOX_OUT + [str(level), "norm", f"{fx.level}"], f"{what} normalise")
    if fx.loop > 0:
        write_wav(out, join_loop(read_wav(level), fx.loop))
    else:
        shutil.copy(level, out)


def render_tune(tune: Tune, out: Path, tmp: Path, what: str) -> None:
    per_beat = 60.0 / tune.tempo * RATE
    total = int(round(tune.beats * per_beat))
    tracks = []
    for v in tune.voices:
        pieces: list[list[str]] = []
        beat = 0.0
        for pitch, beats in v.notes:
            start, end = int(round(beat * per_beat)), int(round((beat + beats) * per_beat))
            beat += beats
            length = end - start
            if pitch == "r":
                pieces.append(["synth", f"{length}s", "sine", "440", "vol", "0"])
                continue
            sounding = length if v.hold is None else min(length, int(round(v.hold * RATE)))
            release = min(int(round(v.release * RATE)), sounding - 1)
            attack = min(int(0.004 * RATE), sounding - release)
            tone = [v.wave] if pitch == "x" else [v.wave, pitch]
            piece = (["synth", f"{sounding}s"] + tone + ["gain", f"{HEADROOM + v.gain}"] + v.fx +
                     ["fade", "q", f"{attack}s", f"{sounding}s", f"{release}s"])
            if sounding < length:
                piece += ["pad", "0", f"{length - sounding}s"]
            pieces.append(piece)
        cmd = SOX + SOX_NULL + SOX_TMP + [str(tmp / f"{v.name}.wav")]
        for i, piece in enumerate(pieces):
            cmd += ([":"] if i else []) + piece
        run(cmd, f"{what} voice {v.name}")
        tracks.append(tmp / f"{v.name}.wav")
    mixed = tmp / "mixed.wav"
    if len(tracks) == 1:
        shutil.copy(tracks[0], mixed)
    else:
        run(SOX + ["-m"] + [str(t) for t in tracks] + SOX_TMP + [str(mixed)], f"{what} mix")
    run(SOX + [str(mixed)] + SOX_OUT + [str(out), "norm", f"{tune.level}"], f"{what} normalise")
    got = len(read_wav(out))
    if got != total:
        raise BuildError(f"{what}: {got} samples, expected {total} (a whole number of beats)")


def render_voice(engine: str, text: str, out: Path, tmp: Path, what: str) -> None:
    raw = tmp / "raw.wav"
    speak(engine, text, raw, tmp)
    # Trim the synthesiser's silence at both ends, keep a breath of it, and take out rumble.
    run(SOX + [str(raw)] + SOX_OUT + [str(out), "gain", "-6", "highpass", "60",
               "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%", "reverse",
               "norm", "-1", "pad", "0.03", "0.08"], f"{what} trim")
    if duration(out) < 0.3:
        raise BuildError(f"{what}: the voice came out (nearly) silent")


def encode(wav: Path, mp3: Path, kind: str, what: str) -> None:
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(LAME_BITRATE[kind]), str(wav), str(mp3)],
        f"{what} lame")


# ---------------------------------------------------------------------------------------------
# The build


def collect_jobs(pronounce: dict[str, str]) -> list[Job]:
    jobs: list[Job] = []
    for name, text in read_tsv(SOUNDS / "voices.tsv"):
        jobs.append(Job(name, "voice", spoken(text, pronounce)))
    table = read_text_table(TEXT_TABLE)
    for key, prefix, seconds, extra in (("View", "StartInstructionSound_", INSTRUCTION_SECONDS, 0.0),
                                        ("Conclusion", "ConclusionSound_", CONCLUSION_SECONDS, CONCLUSION_GRACE)):
        for n in range(1, 13):
            entries = table.get(f"{key}{n}")
            if not entries or len(entries) <= SHOWN_ENTRY or not entries[SHOWN_ENTRY].strip():
                raise BuildError(f"{TEXT_TABLE}: {key}{n} has no entry {SHOWN_ENTRY} to narrate")
            jobs.append(Job(f"{prefix}{n}.mp3", "voice", spoken(entries[SHOWN_ENTRY], pronounce),
                            budget=seconds[n] + extra - NARRATION_DELAY))
    for name, fx in parse_effects(SOUNDS / "effects.txt").items():
        jobs.append(Job(name, "effect", fx))
    for name, tune in parse_music(SOUNDS / "music.txt").items():
        jobs.append(Job(name, "music", tune))
    seen: set[str] = set()
    for job in jobs:
        if job.name in seen:
            raise BuildError(f"'{job.name}' is made twice (check voices.tsv, effects.txt and music.txt)")
        seen.add(job.name)
    return jobs


def recipe_key(job: Job) -> str:
    recipe = job.recipe if isinstance(job.recipe, str) else dataclasses.asdict(job.recipe)
    return json.dumps({"kind": job.kind, "recipe": recipe}, sort_keys=True)


def build_one(job: Job, out_dir: Path, cache: Path, stamp: str, engine: str) -> tuple[str, bool, float | None]:
    target = out_dir / job.name
    stamp_file = cache / (hashlib.sha1(job.name.encode()).hexdigest() + ".stamp")
    wanted = hashlib.sha256((stamp + recipe_key(job)).encode()).hexdigest()
    if target.exists() and stamp_file.exists():
        lines = stamp_file.read_text().splitlines()
        if lines and lines[0] == wanted:
            seconds = float(lines[1]) if len(lines) > 1 and lines[1] else None
            return job.name, False, seconds
    with tempfile.TemporaryDirectory(dir=cache) as tmp_name:
        tmp = Path(tmp_name)
        wav = tmp / "final.wav"
        what = f"'{job.name}'"
        if job.kind == "voice":
            render_voice(engine, job.recipe, wav, tmp, what)
        elif job.kind == "effect":
            render_effect(job.recipe, wav, tmp, what)
        else:
            render_tune(job.recipe, wav, tmp, what)
        seconds = duration(wav)
        mp3 = tmp / "final.mp3"
        encode(wav, mp3, job.kind, what)
        partial = out_dir / (".partial-" + hashlib.sha1(job.name.encode()).hexdigest())
        shutil.copy(mp3, partial)
        os.replace(partial, target)
    stamp_file.write_text(f"{wanted}\n{seconds:.3f}\n{job.name}\n")
    return job.name, True, seconds


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="the asset folder")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--list", action="store_true", help="print the names of all sounds and stop")
    args = parser.parse_args()

    try:
        pronounce = dict(read_tsv(SOUNDS / "pronounce.tsv"))
        jobs = collect_jobs(pronounce)
        if args.list:
            for job in sorted(jobs, key=lambda j: j.name):
                print(job.name)
            return 0
        for tool, package in (("sox", "sox"), ("lame", "lame")):
            require(tool, package)
        out_dir = args.out.resolve()
        cache = out_dir.parent / ".asset-cache" / "audio"
        out_dir.mkdir(parents=True, exist_ok=True)
        cache.mkdir(parents=True, exist_ok=True)

        with tempfile.TemporaryDirectory(dir=cache) as probe:
            engine = "festival" if festival_works(Path(probe)) else "espeak-ng"
        if engine != "festival":
            require("espeak-ng", "espeak-ng")
            print("build_audio: warning: festival with the slt HTS voice is missing (Debian packages festival "
                  "and festvox-us-slt-hts); speaking with espeak-ng instead", file=sys.stderr)
        tools = {
            "engine": engine,
            "festival": first_line(["festival", "--version"]) if engine == "festival" else "",
            "espeak": first_line(["espeak-ng", "--version"]) if engine != "festival" else "",
            "sox": first_line(["sox", "--version"]),
            "lame": first_line(["lame", "--version"]),
            "script": hashlib.sha256(Path(__file__).read_bytes()).hexdigest(),
        }
        stamp = json.dumps(tools, sort_keys=True)

        started = time.monotonic()
        built = 0
        failures: list[str] = []
        lengths: dict[str, float | None] = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = {pool.submit(build_one, job, out_dir, cache, stamp, engine): job for job in jobs}
            for future in concurrent.futures.as_completed(futures):
                job = futures[future]
                try:
                    name, fresh, seconds = future.result()
                    built += fresh
                    lengths[name] = seconds
                except BuildError as e:
                    failures.append(str(e))
        for message in sorted(set(WARNINGS)):
            print(f"build_audio: warning: {message}", file=sys.stderr)
        for message in sorted(failures):
            print(f"build_audio: error: {message}", file=sys.stderr)
        if failures:
            return 1
        for job in jobs:
            seconds = lengths.get(job.name)
            if job.budget is not None and seconds is not None and seconds > job.budget:
                print(f"build_audio: warning: '{job.name}' lasts {seconds:.1f} s but the popup leaves "
                      f"{job.budget:.1f} s for it: shorten its text", file=sys.stderr)
        print(f"build_audio: {len(jobs)} sounds, {built} built ({engine}), "
              f"{time.monotonic() - started:.1f} s on {args.jobs} jobs")
        return 0
    except BuildError as e:
        print(f"build_audio: error: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
