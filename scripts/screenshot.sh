#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window showing a timeline, drawn under a virtual X server.
# Usage: scripts/screenshot.sh [GEDCOM file] [subject id]
# Default: Queen Victoria (I1) in royal92.ged of the shared test files, else the example family.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
royal=../shared/data/gedcom/royal92.ged
[ -f "$royal" ] || royal=examples/harrow.ged
ged=${1:-$royal}
subject=${2:-I1}
cmake --build build -j2 --target yorvane >/dev/null
# A settings folder of its own, so the picture shows a first start and the user's settings stay untouched.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
mkdir -p docs
appdata="$settings" xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/bin/yorvane --open "$ged" --subject "$subject" --grab docs/screenshot.png
echo "docs/screenshot.png written from $ged, subject $subject"
