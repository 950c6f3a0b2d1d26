#!/usr/bin/env bash
# tonekit lsp from its start to the answer of initialize (and its exit), as
# an editor starts it, timed as a whole process with hyperfine beside
# /bin/true reading the same session:
#   bench/lsp_start.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
body='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
shutdown='{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
exit_body='{"jsonrpc":"2.0","method":"exit"}'
for message in "$body" "$shutdown" "$exit_body"; do
  printf 'Content-Length: %d\r\n\r\n%s' ${#message} "$message"
done > "$work/session"
# hyperfine 1.15 has no --input: both commands read the session through a
# shell, so the shell's start is in both.
hyperfine --warmup 5 --runs "$runs" -N \
  "sh -c '$build/apps/tonekit lsp < $work/session > /dev/null'" "sh -c '/bin/true < $work/session'"
