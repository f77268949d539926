#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the window, or the example family's subjects
# when there is no display.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/scripts/setup.sh"
cd "$here"
# With a display, the window; without one, the command-line demo.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/yorvane
fi
echo
echo "Subjects of examples/harrow.ged:"
build/bin/yorvane-cli subjects examples/harrow.ged
first=$(build/bin/yorvane-cli subjects examples/harrow.ged | head -n 1)
echo
echo "Timeline of ${first}:"
build/bin/yorvane-cli timeline examples/harrow.ged "${first##* : }"
