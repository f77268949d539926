#!/usr/bin/env bash
# Takes docs/chart.png: the main window, at its first-start size of 700x600, showing the Chart tab of a
# timeline, drawn under a virtual X server.
# Usage: scripts/chart_screenshot.sh [GEDCOM file] [subject id]
# Default: John F. Kennedy (I104) in kennedy.ged of the shared test files, else the example family.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
kennedy=../shared/data/gedcom/kennedy.ged
subject=I104
[ -f "$kennedy" ] || { kennedy=examples/harrow.ged; subject=I1; }
ged=${1:-$kennedy}
subject=${2:-$subject}
cmake --build build -j2 --target yorvane >/dev/null
# A settings folder of its own, so the picture shows a first start and the user's settings stay untouched.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p docs
appdata="$settings" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/bin/yorvane --open "$ged" --subject "$subject" --tab Chart --size 700x600 --grab docs/chart.png
echo "docs/chart.png written from $ged, subject $subject"
