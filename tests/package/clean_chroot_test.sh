#!/usr/bin/env bash
# Installs the Debian packages of the build folder given into a fresh
# minimal Debian of this machine's release (debootstrap) and checks them
# there, as a new user meets them: tonekit installs alone, pulling in
# nothing; with both packages, file managers name the tunes and offer their
# programs (file_types_check.sh), and tonekit converts a shipped example.
# Needs root and Debian's mirror; skipped (77) without root or debootstrap.
#
#   clean_chroot_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
  echo "needs root and debootstrap"
  exit 77
fi
out=$(mktemp -d)
root=$out/root
# Whatever debootstrap or apt left mounted in the new system goes first, so
# that removing it never reaches the machine's own /proc or /dev.
cleanup() {
  grep -o " $root/[^ ]*" /proc/mounts | sort -r | xargs -r -n1 umount -l || true
  rm -rf --one-file-system "$out"
}
trap cleanup EXIT
status=0
fail() { echo "$*"; status=1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/debs" >/dev/null 2>&1
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${TONE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
  { tail -20 "$out/debootstrap.log"; exit 1; }
tonekit=$(basename "$out"/debs/tonekit_*.deb)
desktop=$(basename "$out"/debs/tonewright_*.deb)
cp "$out/debs/$tonekit" "$out/debs/$desktop" "$(dirname "$0")/file_types_check.sh" "$root/tmp/"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }

# tonekit alone: the one package, nothing else.
inside apt-get update -qq
planned=$(inside apt-get install -s --no-install-recommends "/tmp/$tonekit" | grep '^Inst ' || true)
[ "$(wc -l <<<"$planned")" -eq 1 ] || fail "installing tonekit alone pulls in more: $planned"

inside apt-get install -y -qq --no-install-recommends "/tmp/$tonekit" "/tmp/$desktop" \
  shared-mime-info libglib2.0-bin xdg-utils libfile-mimeinfo-perl >"$out/install.log" 2>&1 ||
  { tail -20 "$out/install.log"; exit 1; }
inside /tmp/file_types_check.sh /usr/share/doc/tonekit/examples || status=1
inside sh -c 'cd /tmp && cp /usr/share/doc/tonekit/examples/scale.mml . && tonekit mml2snd -q scale.mml &&
              cmp scale.snd /usr/share/doc/tonekit/examples/scale.snd' || fail "tonekit does not convert in the new system"
exit $status
