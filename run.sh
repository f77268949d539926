#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the example family's subjects.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/scripts/setup.sh"
cd "$here"
echo
echo "Subjects of examples/harrow.ged:"
build/bin/yorvane-cli subjects examples/harrow.ged
