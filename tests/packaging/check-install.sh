#!/usr/bin/env bash
# check-install.sh BUILD_DIR: `cmake --install` into a temporary root puts the programs, pages,
# completion, desktop files and documentation where a system looks for them, and each checks out.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
for file in bin/tosk share/man/man1/tosk.1 share/bash-completion/completions/tosk \
  share/zsh/vendor-completions/_tosk share/doc/tosk/README.md share/doc/tosk/docs/json.md; do
  [[ -f $usr/$file ]] || { echo "check-install: $file is not installed" >&2; exit 1; }
done
# One version everywhere: the programs, the pages and the AppStream metadata.
version=$("$usr/bin/tosk" --version)
version=${version#tosk }
echo "check-install: version $version"
grep -q "^\.TH TOSK 1 .* \"tosk $version\"" "$usr/share/man/man1/tosk.1" || { echo "check-install: tosk.1 is not of version $version" >&2; exit 1; }
"$here/check-manpage.sh" "$usr/bin" "$usr/share/man/man1"
"$here/check-completion.sh" "$usr/bin" "$usr/share/bash-completion/completions/tosk"
if command -v zsh >/dev/null; then
  zsh -n "$usr/share/zsh/vendor-completions/_tosk" || { echo "check-install: _tosk is not valid zsh" >&2; exit 1; }
fi
if [[ -x $usr/bin/tosk-gui ]]; then
  [[ $("$usr/bin/tosk-gui" --version) == "tosk-gui $version" ]] || { echo "check-install: tosk-gui --version is not $version" >&2; exit 1; }
  grep -q "<release version=\"$version\"" "$usr"/share/metainfo/*.metainfo.xml || { echo "check-install: the metadata is not of version $version" >&2; exit 1; }
  "$here/check-desktop.sh" "$usr/share"
fi
