#!/usr/bin/env bash
# check-desktop.sh SHARE_DIR: the installed desktop entry, AppStream metadata, file type and
# icons are valid and agree: the entry validates and launches tosk-gui for the ".tos" type, the
# metadata validates and names the entry, the MIME database maps "*.tos" to that type, and the
# icon the entry names exists as SVG and in every PNG size, each of its own size.
set -euo pipefail
share=$1
failures=0
fail() { echo "check-desktop: $*" >&2; failures=$((failures + 1)); }

shopt -s nullglob
entries=("$share"/applications/*.desktop)
((${#entries[@]} == 1)) || { echo "check-desktop: expected one desktop entry in $share/applications" >&2; exit 1; }
entry=${entries[0]}
id=$(basename "$entry" .desktop)
desktop-file-validate "$entry" || fail "$entry does not validate"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Exec) == "tosk-gui %f" ]] || fail "$entry: Exec is '$(key Exec)'"
[[ $(key Icon) == "$id" ]] || fail "$entry: Icon '$(key Icon)' is not $id"
mime=$(key MimeType)
mime=${mime%;}

metainfo=$share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo does not launch $id.desktop"

# A MIME database built from the package's type alone must map *.tos to the entry's type.
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
mkdir -p "$database/packages"
cp "$share/mime/packages/$id.xml" "$database/packages/"
update-mime-database "$database" >/dev/null 2>&1 || fail "update-mime-database rejects $id.xml"
grep -qx "[0-9]*:$mime:\*\.tos" "$database/globs2" || fail "*.tos is not $mime in the MIME database"

[[ -f $share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon $id.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  if [[ ! -f $png ]]; then
    fail "no ${size}x${size} icon"
  else
    # PNG width and height: bytes 16..23 of the file, big-endian.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    [[ "$width $height" == "$size $size" ]] || fail "$png is $width x $height"
  fi
done
((failures == 0)) || exit 1
echo "check-desktop: $id: entry, metadata, *.tos type and icons are valid"
