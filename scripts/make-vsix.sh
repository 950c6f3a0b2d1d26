#!/usr/bin/env bash
# Packages the VS Code extension (editors/vscode) as a .vsix in the folder
# given (default: build-vsix): its packages installed as package-lock.json
# pins them (npm ci, from the npm registry or npm's cache), then vsce. The
# extension's own tests run on the same installation first. Install the
# result with `code --install-extension tonemml-VERSION.vsix`.
#
#   scripts/make-vsix.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-build-vsix}" && cd "${1:-build-vsix}" && pwd)
work=$out/extension
# The extension's files afresh; its packages again only when the lock changes.
mkdir -p "$work"
find "$work" -mindepth 1 -maxdepth 1 ! -name node_modules ! -name .installed-lock.json -exec rm -rf {} +
tar -C "$root/editors/vscode" --exclude=node_modules -cf - . | tar -C "$work" -xf -
cp "$root/LICENSE" "$work/LICENSE"
if ! cmp -s "$work/package-lock.json" "$work/.installed-lock.json"; then
  (cd "$work" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
  cp "$work/package-lock.json" "$work/.installed-lock.json"
fi
EXTENSION=$work node --test "$root/tests/editors/vscode/extension_test.js" >"$out/extension-tests.log" ||
  { cat "$out/extension-tests.log"; exit 1; }
version=$(node -p "require('$work/package.json').version")
rm -f "$out/tonemml-$version.vsix"
(cd "$work" && npx --no-install vsce package --allow-missing-repository --out "$out/tonemml-$version.vsix" >/dev/null)
echo "$out/tonemml-$version.vsix"
