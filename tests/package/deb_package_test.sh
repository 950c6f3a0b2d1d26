#!/usr/bin/env bash
# Makes the Debian packages of the build folder given and checks them:
# lintian reports no error and no warning; tonekit needs nothing of the
# desktop, and the desktop package depends on it; the programs are
# stripped; the documentation is compressed as Debian compresses it; every
# program has its manual page; the file types and the desktop entries that
# name them are there; the editor support is where Vim, Neovim and Emacs
# look; a second run, later, gives the same bytes.
#
#   deb_package_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
fail() { echo "$*"; status=1; }

# The environment's own time would hide a package that dates itself by the
# clock.
unset SOURCE_DATE_EPOCH
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/first" >/dev/null
sleep 1.1
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/second" >/dev/null
tonekit=$(echo "$out"/first/tonekit_*.deb)
desktop=$(echo "$out"/first/tonewright_*.deb)
version=$(dpkg-deb -f "$tonekit" Version)
for deb in "$tonekit" "$desktop"; do
  name=$(basename "$deb")
  cmp -s "$deb" "$out/second/$name" || fail "two runs give different bytes for $name"
done

report=$(lintian "$tonekit" "$desktop" 2>/dev/null || true)
echo "$report"
if grep -q '^[EW]:' <<<"$report"; then fail "lintian reports errors or warnings"; fi

# tonekit runs without a desktop: it links the C library alone and only
# recommends what playing needs.
tonekit_depends=$(dpkg-deb -f "$tonekit" Depends)
grep -q 'libc6' <<<"$tonekit_depends" || fail "tonekit's Depends lacks libc6: $tonekit_depends"
if grep -Eq 'fltk|libx|fluidsynth|fontconfig|stdc\+\+' <<<"$tonekit_depends"; then
  fail "tonekit depends on more than the command line needs: $tonekit_depends"
fi
grep -q 'libfluidsynth3' <<<"$(dpkg-deb -f "$tonekit" Recommends)" || fail "tonekit does not recommend FluidSynth"
desktop_depends=$(dpkg-deb -f "$desktop" Depends)
for package in "tonekit (= $version)" libfluidsynth3 libfltk1.3 libc6; do
  grep -qF "$package" <<<"$desktop_depends" || fail "tonewright's Depends lacks $package: $desktop_depends"
done
recommends=$(dpkg-deb -f "$desktop" Recommends)
for package in timgm6mb-soundfont fonts-ipafont-gothic; do
  grep -q "$package" <<<"$recommends" || fail "tonewright's Recommends lacks $package: $recommends"
done

# Lists the files of a package, without the leading dot.
contents() { dpkg-deb -c "$1" | awk '{print substr($6, 2)}'; }
tonekit_files=$(contents "$tonekit")
desktop_files=$(contents "$desktop")
expect() { grep -qx "$2" <<<"$1" || fail "$3 lacks $2"; }
for file in /usr/bin/tonekit /usr/share/man/man1/tonekit.1.gz /usr/share/mime/packages/tonewright.xml \
            /usr/share/doc/tonekit/copyright /usr/share/doc/tonekit/changelog.gz \
            /usr/share/doc/tonekit/README.md.gz /usr/share/doc/tonekit/mml.md.gz \
            /usr/share/doc/tonekit/examples/scale.mml \
            /usr/share/vim/vimfiles/ftdetect/tonemml.vim /usr/share/vim/vimfiles/compiler/tonekit.vim \
            /usr/share/vim/vimfiles/ale_linters/tonemml/tonekit.vim /usr/share/nvim/site/ftplugin/tonemml.vim \
            /usr/share/nvim/site/lua/tonemml.lua /usr/share/emacs/site-lisp/tonemml-mode.el \
            /usr/share/tonekit/vscode/package.json /usr/share/tonekit/vscode/syntaxes/tonemml.tmLanguage.json; do
  expect "$tonekit_files" "$file" tonekit
done
for file in /usr/bin/tonewright /usr/bin/toneback /usr/share/man/man1/tonewright.1.gz \
            /usr/share/man/man1/toneback.1.gz /usr/share/applications/tonewright.desktop \
            /usr/share/applications/toneback.desktop /usr/share/doc/tonewright/copyright; do
  expect "$desktop_files" "$file" tonewright
done
# Each file in one package only: the two install side by side.
shared=$(comm -12 <(grep -v '/$' <<<"$tonekit_files" | sort) <(grep -v '/$' <<<"$desktop_files" | sort))
[ -z "$shared" ] || fail "in both packages: $shared"

dpkg-deb -x "$tonekit" "$out/root"
dpkg-deb -x "$desktop" "$out/root"
for program in tonewright toneback tonekit; do
  if readelf -S "$out/root/usr/bin/$program" | grep -q '\.debug_info\|\.symtab'; then
    fail "$program is not stripped"
  fi
done
# As dh_compress: every file of the documentation above 4 kB is compressed,
# and the changelog; the copyright file never.
while IFS= read -r -d '' file; do
  case $file in
    *.gz) ;;
    */copyright) ;;
    */changelog*) fail "changelog not compressed: $file" ;;
    *) [ "$(stat -c %s "$file")" -le 4096 ] || fail "documentation not compressed: $file" ;;
  esac
done < <(find "$out/root/usr/share/doc" -type f -print0)
grep -qx 'MimeType=text/x-korvine-mml;' "$out/root/usr/share/applications/tonewright.desktop" ||
  fail "tonewright's entry names no MML type"
grep -qx 'MimeType=audio/x-korvine-snd;' "$out/root/usr/share/applications/toneback.desktop" ||
  fail "toneback's entry names no SND type"
exit $status
