#!/usr/bin/env bash
# Builds the Debian package from a Release build folder (default: build) and checks it as a
# user's system would see it: unpacked into a temporary root, its tosk and tosk-gui run and a
# short statistics run works; lintian reports no error; its manual pages, completion, desktop
# entry, metadata, file type and icons pass tests/packaging's checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$("$root/tools/package.sh" "$build" "$work" | tail -n 1)
echo "test-package: built $(basename "$deb") ($(du -k "$deb" | cut -f1) KB)" >&2
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr

# The package is of the programs' version, and they run from the unpacked tree.
version=$(dpkg-deb -f "$deb" Version)
[[ $("$usr/bin/tosk" --version) == "tosk $version" ]] || { echo "test-package: tosk --version is not $version" >&2; exit 1; }
[[ $("$usr/bin/tosk-gui" --version) == "tosk-gui $version" ]] || { echo "test-package: tosk-gui --version is not $version" >&2; exit 1; }
# A short statistics run of the unpacked program, in a folder of its own.
mkdir "$work/run"
printf '[run]\nfirst_hand_count = 2000\noutput_base_name = "short"\n' >"$work/run/short.toml"
(cd "$work/run" && "$usr/bin/tosk" stats short.toml --seed 1 --quiet)
grep -q "number of 1st hand found is" "$work/run/short.txt" || { echo "test-package: short.txt holds no report" >&2; exit 1; }

# lintian: no error (the tags it gives are listed in the README and docs/development.md).
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[[ -z $lintian_out ]] || echo "$lintian_out" >&2
if grep -q '^E: ' <<<"$lintian_out"; then
  echo "test-package: lintian reports errors" >&2
  exit 1
fi

"$root/tests/packaging/check-manpage.sh" "$usr/bin" "$usr/share/man/man1"
"$root/tests/packaging/check-desktop.sh" "$usr/share"
"$root/tests/packaging/check-completion.sh" "$usr/bin" "$usr/share/bash-completion/completions/tosk"
echo "test-package: the package builds, runs unpacked and checks out" >&2
