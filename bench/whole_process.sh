#!/usr/bin/env bash
# Whole-process timings, as a person or a build script waits for them, each
# side by side with a peer or a floor in one hyperfine run:
#   - tonekit mml2snd on a 1000-note tune, against abc2midi on the same tune
#     written in ABC;
#   - tonekit --version, against /bin/true;
#   - one tonekit mml2snd call over 1000 small files;
#   - both tonekit conversions once more with outputs written new, which
#     shows what replacing the outputs of an earlier run costs;
#   - tonekit check and verify over the same 1000 files, against cat
#     reading them;
#   - tonekit import of a MIDI file of 10,000 notes on 16 tracks (written
#     by build/bench/import_bench, when the benchmarks are built), against
#     abcmidi's midi2abc on the same file;
#   - tonewright's start to its painted window, and "Yes" to the first sound
#     (file renderer), from the GUI timing program, when it is built.
# The machine may be shared and noisy: run it a few times and quote the
# range of the medians.
#
#     bench/whole_process.sh [BUILD_FOLDER] [RUNS]
#
# Needs hyperfine and abcmidi (Debian packages), a Release-like build in
# BUILD_FOLDER (default: build), and Xvfb and xdotool for the GUI timings.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-30}
tonekit=$build/apps/tonekit
for tool in hyperfine abc2midi; do
  command -v "$tool" >/dev/null || { echo "whole_process.sh: $tool is missing (apt install ${tool/abc2midi/abcmidi})" >&2; exit 2; }
done
[ -x "$tonekit" ] || { echo "whole_process.sh: no $tonekit: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/tone-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The 1000-note tune: the C major scale up and down in eighth notes at
# tempo 120, 50 notes a line, in MML (CR LF line ends) and in ABC.
python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
mml_names = ["C", "D", "E", "F", "G", "A", "B", ">C", "<B", "A", "G", "F", "E", "D"]
abc_names = ["C", "D", "E", "F", "G", "A", "B", "c", "B", "A", "G", "F", "E", "D"]
count = 1000
with open(f"{work}/tune.mml", "wb") as mml:
    mml.write(b"T120 O4 L8\r\n")
    for start in range(0, count, 50):
        mml.write("".join(mml_names[i % 14] for i in range(start, min(count, start + 50))).encode() + b"\r\n")
with open(f"{work}/tune.abc", "w") as abc:
    abc.write("X:1\nT:bench\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n")
    for start in range(0, count, 48):
        abc.write("".join(abc_names[i % 14] for i in range(start, min(count, start + 48))) + "|\n")
# The batch: 1000 small tunes, each of its own.
import os
os.makedirs(f"{work}/batch")
for i in range(1000):
    with open(f"{work}/batch/tune{i:04}.mml", "wb") as f:
        f.write(f"T{60 + i % 400} O{1 + i % 4} L8\r\nCDEFGAB>C4 R4 <C2.\r\n".encode())
PYTHON
"$tonekit" mml2snd "$work/tune.mml" >/dev/null  # the tune is one that converts

cd "$work"
# Prints each command's median (and its ratio to the last command's, the
# peer or floor) from one hyperfine run.
compare() {
  local title=$1 runs=$2
  shift 2
  # hyperfine's warnings about outliers are left out; its errors are shown.
  hyperfine --warmup 5 --runs "$runs" --shell=none --style none --export-json "$work/run.json" "$@" \
    >/dev/null 2>"$work/hyperfine.log" || { cat "$work/hyperfine.log" >&2; exit 1; }
  python3 - "$title" "$work/run.json" <<'PYTHON'
import json, sys
title, path = sys.argv[1], sys.argv[2]
results = json.load(open(path))["results"]
floor = results[-1]["median"]
print(f"== {title}")
for r in results:
    ratio = f"  {r['median'] / floor:.2f} x the last" if len(results) > 1 and r is not results[-1] else ""
    print(f"  {r['command']:<44} median {r['median'] * 1000:7.2f} ms (min {r['min'] * 1000:.2f}, max {r['max'] * 1000:.2f}){ratio}")
PYTHON
}

# tonekit replaces its two outputs by renaming finished files over them, as
# a build that runs again does; the second line shows what that costs
# against writing them new.
compare "a 1000-note tune: tonekit mml2snd against abc2midi" "$runs" \
  --prepare true -n "tonekit mml2snd tune.mml" "$tonekit mml2snd tune.mml" \
  --prepare "rm -f tune.snd tune.mid" -n "tonekit mml2snd tune.mml (new outputs)" "$tonekit mml2snd tune.mml" \
  --prepare true -n "abc2midi tune.abc" "abc2midi tune.abc -o abc.mid -silent"
compare "start-up alone: tonekit --version against /bin/true" "$runs" \
  -n "tonekit --version" "$tonekit --version" -n "/bin/true" "/bin/true"
compare "1000 files in one call" "$runs" \
  --prepare true -n "tonekit mml2snd batch/*.mml" "$tonekit mml2snd $(echo batch/*.mml)" \
  --prepare "find batch -name *.snd -delete -o -name *.mid -delete" \
  -n "tonekit mml2snd batch/*.mml (new outputs)" "$tonekit mml2snd $(echo batch/*.mml)"
compare "1000 files checked and verified" "$runs" \
  -n "tonekit check batch/*.mml" "$tonekit check $(echo batch/*.mml)" \
  -n "tonekit verify batch/*.mml" "$tonekit verify $(echo batch/*.mml)" \
  -n "cat batch/*.mml" "cat $(echo batch/*.mml)"

if [ -x "$build/bench/import_bench" ]; then
  "$build/bench/import_bench" --write-midi "$work/sixteen.mid"
  compare "a MIDI file of 10,000 notes on 16 tracks: tonekit import against midi2abc" "$runs" \
    -n "tonekit import -f sixteen.mid" "$tonekit import -f -q sixteen.mid" \
    -n "midi2abc sixteen.mid" "midi2abc -f sixteen.mid -o sixteen.abc"
else
  echo "== import timing skipped: build with -DTONE_BENCHMARKS=ON"
fi

if [ -x "$build/tests/gui/gui_timings" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  echo "== tonewright on a headless display"
  "$build/tests/gui/gui_timings" 20
else
  echo "== GUI timings skipped: build the tests and install Xvfb and xdotool"
fi
