#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game, the engine, the host, the sandbox, the tools,
# the benchmark and the tests; fails when any of them warns. Needs a configured check build (./check, or
# `cmake --preset check`); takes a few minutes.
#   tools/tidy.sh [PATH-REGEX]     e.g. tools/tidy.sh Classes/ui/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
db=build/check/compile_commands.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The build's commands use gcc's precompiled headers and warning flags, which clang does not read: drop them.
python3 - "$db" "$work/compile_commands.json" "$root" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[3]
kept = []
for e in entries:
    if not e["file"].startswith(root + "/") or "/build/" in e["file"][len(root):]:
        continue
    c = re.sub(r" -include \S+cmake_pch\.hxx", "", e["command"])
    c = re.sub(r" -(fpch-preprocess|Winvalid-pch|Werror|Wall|Wextra|Wno-[\w-]+)(?=\s)", "", c)
    e["command"] = c + " -w"
    kept.append(e)
json.dump(kept, open(sys.argv[2], "w"))
PY
# The files that include the generated protocol sources need them.
[[ -n $(find build/check/generated -name '*.pb.h' -print -quit 2>/dev/null) ]] ||
    { echo "build the check preset first (./check or cmake --build --preset check)"; exit 1; }
filter=${1:-"$root/(Classes|engine|desktop|sandbox|tools|bench|tests)/"}
out="$work/tidy.txt"
run-clang-tidy -p "$work" -j "${KV_JOBS:-$(nproc)}" -quiet "$filter" >"$out" 2>&1 || true
if grep -aE "(warning|error):" "$out" | sed 's/\x1b\[[0-9;]*m//g' | sort -u | grep .; then
    echo "clang-tidy: the findings above must be mended"
    exit 1
fi
echo "clang-tidy: clean"
