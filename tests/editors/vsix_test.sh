#!/usr/bin/env bash
# The VS Code extension packaged by scripts/make-vsix.sh, which runs its
# tests in node first (the grammar through vscode-textmate, the problem
# matcher, the rule for .mml files): the .vsix holds the manifest, the
# grammar, the client and the language client it needs, and none of the
# packages only the tests and the packaging use.
#
#   vsix_test.sh SOURCE_FOLDER OUTPUT_FOLDER
set -euo pipefail
vsix=$("$1/scripts/make-vsix.sh" "$2" 2>/dev/null | tail -1)
listing=$(unzip -Z1 "$vsix")
status=0
for file in extension/package.json extension/extension.js extension/tune.js extension/language-configuration.json \
            extension/syntaxes/tonemml.tmLanguage.json extension/LICENSE.txt \
            extension/node_modules/vscode-languageclient/package.json; do
  grep -qx "$file" <<<"$listing" || { echo "the .vsix lacks $file"; status=1; }
done
for package in vscode-textmate vscode-oniguruma @vscode/vsce; do
  if grep -q "^extension/node_modules/$package/" <<<"$listing"; then echo "the .vsix holds $package"; status=1; fi
done
exit $status
