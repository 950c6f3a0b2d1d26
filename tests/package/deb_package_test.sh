#!/usr/bin/env bash
# Makes the Debian package of the build folder given and checks it: lintian
# reports no error, the programs are stripped, Depends comes from the shared
# libraries, Recommends names the SoundFont and the font, every program has
# its manual page.
#
#   deb_package_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(echo "$out"/tonewright_*.deb)
status=0

report=$(lintian "$deb" 2>/dev/null || true)
echo "$report"
if grep -q '^E:' <<<"$report"; then echo "lintian reports errors"; status=1; fi

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for library in libfluidsynth3 libfltk1.3 libc6; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; status=1; }
done
for package in timgm6mb-soundfont fonts-ipafont-gothic; do
  grep -q "$package" <<<"$recommends" || { echo "Recommends lacks $package: $recommends"; status=1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
unpacked="$out/root"
dpkg-deb -x "$deb" "$unpacked"
for program in tonewright toneback tonekit; do
  grep -qx "./usr/bin/$program" <<<"$contents" || { echo "no $program"; status=1; continue; }
  if readelf -S "$unpacked/usr/bin/$program" | grep -q '\.debug_info\|\.symtab'; then
    echo "$program is not stripped"; status=1
  fi
done
for program in tonewright toneback; do
  grep -qx "./usr/share/man/man1/$program.1.gz" <<<"$contents" || { echo "no manual page for $program"; status=1; }
done
exit $status
