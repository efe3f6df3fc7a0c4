#!/usr/bin/env bash
# check-manpage.sh BIN_DIR MAN1_DIR: the manual pages render without a warning, and every
# command, option, double-dummy variant and file operation that tosk's --help lists (and every
# option of tosk-gui --help) is named in tosk(1) (tosk-gui(1)), so that pages and program
# cannot drift apart. The pages may be gzip-compressed, as a package installs them.
set -euo pipefail
bin=$1 man1=$2
failures=0
fail() { echo "check-manpage: $*" >&2; failures=$((failures + 1)); }

page_source() {  # the roff text of page $1
  if [[ -f $man1/$1.gz ]]; then gzip -dc "$man1/$1.gz"; else cat "$man1/$1"; fi
}
# The page as plain text on lines too long to break, so that no name is split.
page_text() { page_source "$1" | groff -man -Tutf8 -rLL=2000n -P-cbou 2>/dev/null | sed 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g'; }

check_page() {  # $1 page, then the names it must hold
  local page=$1 text name
  shift
  local warnings
  warnings=$(page_source "$page" | groff -man -ww -z 2>&1) || fail "$page: groff failed"
  [[ -z $warnings ]] || fail "$page: groff warns: $warnings"
  text=$(page_text "$page")
  for name in "$@"; do
    grep -qE -- "(^|[^[:alnum:]-])${name}([^[:alnum:]-]|$)" <<<"$text" || fail "$page does not name '$name'"
  done
}

# The names under a heading of a --help text, options split at commas ("-h,--help").
section() { awk -v h="$1" '$0 == h { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [^ ]/ { n = split($1, a, ","); for (i = 1; i <= n; i++) print a[i] }'; }
# The options of a --help text, under whatever heading (option groups have their own).
options() { awk '/^  -/ { n = split($1, a, ","); for (i = 1; i <= n; i++) print a[i] }'; }

tosk=$bin/tosk
names=()
commands=$("$tosk" --help | section "Subcommands:")
[[ -n $commands ]] || fail "tosk --help lists no command"
names+=($commands $("$tosk" --help | options))
for command in $commands; do
  help=$("$tosk" "$command" --help)
  names+=($(options <<<"$help"))
  for sub in $(section "Subcommands:" <<<"$help"); do
    names+=("$sub" $("$tosk" "$command" "$sub" --help | options))
  done
done
# The double-dummy variants ({bridge2,...} of the VARIANT argument) and the file operations.
variants=$("$tosk" dd --help | sed -n 's/.*VARIANT [A-Z]*:{\([^}]*\)}.*/\1/p' | tr ',' ' ')
operations=$("$tosk" file --help | sed -n 's/^  \([a-z0-9-]*\)  (.*/\1/p')
[[ -n $variants && -n $operations ]] || fail "tosk dd/file --help list no variant or operation"
names+=($variants $operations)
check_page tosk.1 $(printf '%s\n' "${names[@]}" | sort -u)

if [[ -x $bin/tosk-gui ]]; then
  check_page tosk-gui.1 $("$bin/tosk-gui" --help |
    awk '/^  -/ { for (i = 1; i <= NF && $i ~ /^-/; i++) { gsub(/,/, "", $i); print $i } }')
fi
((failures == 0)) || exit 1
echo "check-manpage: the pages render cleanly and name every command and option"
