#!/usr/bin/env bash
# Installs the build folder given into a private prefix and checks the file
# types there (file_types_check.sh), against the system's own types in one
# MIME database, as a package installed into /usr leaves it.
#
#   mime_types_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/usr" >/dev/null
share=$work/usr/share
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/"
update-mime-database "$share/mime" 2>/dev/null
export HOME=$work XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$share
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/config
"$(dirname "$0")/file_types_check.sh" "$share/doc/tonekit/examples"
