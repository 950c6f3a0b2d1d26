#!/usr/bin/env bash
# Asks, as a file manager does, what each file is and which program opens
# it, of the MIME database that the environment names: tunes of both kinds
# against the system's own types that claim *.mml and *.snd too (MathML and
# Sun audio). Run by mime_types_test.sh on an installation into a private
# prefix, and by clean_chroot_test.sh inside a Debian with the packages.
#
#   file_types_check.sh EXAMPLES_FOLDER
set -euo pipefail
examples=$1
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
status=0
fail() { echo "$*"; status=1; }

cp "$examples/scale.mml" "$examples/scale.snd" "$files/"
printf '; my tune\nT120 O2 L4\nCDEF\n' >"$files/comment.mml"
printf 'T120 O4 L4\n<C>C\n' >"$files/OCTAVES.MML"
printf '<math xmlns="http://www.w3.org/1998/Math/MathML"><mi>x</mi></math>\n' >"$files/bare.mml"
printf '<?xml version="1.0"?>\n<math xmlns="http://www.w3.org/1998/Math/MathML"/>\n' >"$files/declared.mml"
printf '.snd\0\0\0\x18\0\0\0\x08\0\0\0\x01\0\0\x1f\x40\0\0\0\x01\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f' >"$files/sun.snd"

# The readers of the database: GLib's (file managers of GNOME and its kin,
# and xdg-mime there) and, where it is installed, File::MimeInfo's (xdg-mime
# on other desktops and none). They resolve a name that two types claim in
# different ways.
gio_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
gnome_type() { XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"; }
readers=(gio_type gnome_type)
if command -v mimetype >/dev/null; then
  plain_type() { env -u XDG_CURRENT_DESKTOP xdg-mime query filetype "$1"; }
  readers+=(plain_type)
fi
while read -r name expected; do
  for reader in "${readers[@]}"; do
    type=$("$reader" "$files/$name")
    [ "$type" = "$expected" ] || fail "$reader: $name is '$type', not $expected"
  done
done <<'EOF'
scale.mml text/x-korvine-mml
comment.mml text/x-korvine-mml
OCTAVES.MML text/x-korvine-mml
bare.mml application/mathml+xml
declared.mml application/mathml+xml
scale.snd audio/x-korvine-snd
sun.snd audio/basic
EOF

while read -r type expected; do
  program=$(xdg-mime query default "$type")
  [ "$program" = "$expected" ] || fail "$type opens with '$program', not $expected"
done <<'EOF'
text/x-korvine-mml tonewright.desktop
audio/x-korvine-snd toneback.desktop
EOF
exit $status
