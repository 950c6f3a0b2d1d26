#!/usr/bin/env bash
# Installs the build folder given into a private prefix and asks, as a file
# manager does, what each file is and which program opens it: against the
# system's own types (MathML and Sun audio claim *.mml and *.snd too), in
# one MIME database, as a package installed into /usr leaves it.
#
#   mime_types_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "$*"; status=1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
share=$work/usr/share
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/"
update-mime-database "$share/mime" 2>/dev/null
export HOME=$work XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$share
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/config

files=$work/files
mkdir "$files"
cp "$source/examples/scale.mml" "$source/examples/scale.snd" "$files/"
printf '; my tune\nT120 O2 L4\nCDEF\n' >"$files/comment.mml"
printf 'T120 O4 L4\n<C>C\n' >"$files/OCTAVES.MML"
printf '<math xmlns="http://www.w3.org/1998/Math/MathML"><mi>x</mi></math>\n' >"$files/bare.mml"
printf '<?xml version="1.0"?>\n<math xmlns="http://www.w3.org/1998/Math/MathML"/>\n' >"$files/declared.mml"
printf '.snd\0\0\0\x18\0\0\0\x08\0\0\0\x01\0\0\x1f\x40\0\0\0\x01\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f' >"$files/sun.snd"

while read -r name expected; do
  type=$(gio info -a standard::content-type "$files/$name" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "$expected" ] || fail "$name is $type, not $expected"
done <<'EOF'
scale.mml text/x-korvine-mml
comment.mml text/x-korvine-mml
OCTAVES.MML text/x-korvine-mml
bare.mml application/mathml+xml
declared.mml application/mathml+xml
scale.snd audio/x-korvine-snd
sun.snd audio/basic
EOF

type=$(xdg-mime query filetype "$files/scale.mml")
[ "$type" = text/x-korvine-mml ] || fail "xdg-mime: scale.mml is $type"
while read -r type expected; do
  program=$(xdg-mime query default "$type")
  [ "$program" = "$expected" ] || fail "$type opens with '$program', not $expected"
done <<'EOF'
text/x-korvine-mml tonewright.desktop
audio/x-korvine-snd toneback.desktop
EOF
exit $status
