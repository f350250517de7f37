#!/usr/bin/env bash
# The campaign report plays levels 1-3 and writes its table, figures and plot.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$(dirname "$0")/../../tools/content/campaign_report.py" --build "$build" --levels 1-3 --out "$out"
grep -q '^| 3 | summer | ' "$out/campaign.md"
[ "$(wc -l < "$out/campaign.csv")" -eq 4 ]
# A PNG of the plot's size.
python3 - "$out/campaign.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", data[16:24]) == (1200, 590), struct.unpack(">II", data[16:24])
PY
echo "campaign report ok"
