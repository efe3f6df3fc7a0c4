#!/usr/bin/env bash
# check-completion.sh BIN_DIR COMPLETION_FILE: drives the bash completion of tosk through
# bash-completion's own functions, as an interactive shell does on Tab: each case sets the
# command line, calls the completion function and compares COMPREPLY with what it must offer.
set -uo pipefail
bin=$(cd "$1" && pwd)
completion=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
export PATH=$bin:$PATH
source /usr/share/bash-completion/bash_completion
source "$completion"
failures=0

# expect "WORDS ON THE LINE" "offers ..." : the last word is the one being completed.
expect() {
  local line=$1 wanted=$2 function=_tosk
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  [[ ${COMP_WORDS[0]} == tosk-gui ]] && function=_tosk_gui
  COMPREPLY=()
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  if [[ ${got% } != "$wanted" ]]; then
    echo "check-completion: '$line' offers '${got% }', not '$wanted'" >&2
    failures=$((failures + 1))
  fi
}

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
cd "$files"
touch deals.PBN more.pbn nt.toml road.tos notes.txt run.json
mkdir saved

expect "tosk st" "stats"
expect "tosk dd b" "bridge2 bridge3 bridge5 bridge6 bridge7 bridge8"
expect "tosk file pbn" "pbn-to-pbb pbn-to-pdd"
expect "tosk file sort" "sort-10m sort-20k sortmerge-pbb"
expect "tosk settings " "convert show"
expect "tosk stats --q" "--quiet"
expect "tosk solve --re" "--resume"
expect "tosk stats " "nt.toml road.tos saved"
expect "tosk dd bridge5 " "nt.toml road.tos saved"
expect "tosk solve " "deals.PBN more.pbn saved"
expect "tosk solve deals " "deals.PBN more.pbn saved"
expect "tosk solve deals solved " "nt.toml road.tos saved"
expect "tosk stats --threads 2 " "nt.toml road.tos saved"
expect "tosk stats --json " "run.json saved"
expect "tosk settings convert road.tos " "nt.toml road.tos saved"
expect "tosk-gui " "road.tos saved"
expect "tosk-gui --v" "--version"

((failures == 0)) || exit 1
echo "check-completion: bash completes commands, variants, operations, options and file names"
