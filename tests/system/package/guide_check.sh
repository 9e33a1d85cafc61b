#!/usr/bin/env bash
# The user guide and the samples in an installed or unpacked package:
#
#   guide_check.sh <folder>
#
# Checks that <folder> holds every page of the guide and the sample scripts, that no developer
# README came instead, and that every link of every page leads to a file of the folder (and,
# with a #fragment, to an id on that page): a page that links a Markdown file, a page left
# out, or a heading renamed under its link fails. Prints one line per fault; exits 1 on any.
set -u
DIR=$1
faults=0
fault() { echo "FAIL: $*"; faults=$((faults + 1)); }

for f in Guide/README.html Guide/installing.html Guide/word-lists.html Guide/interface.html \
         Guide/guarantees.html Guide/troubleshooting.html samples/README.html \
         samples/vbscript/check_text.vbs samples/vbscript/check_text_ranked.vbs \
         samples/jscript/check_text.js samples/data/words.txt samples/data/text.txt \
         samples/expected.txt; do
  [ -s "$DIR/$f" ] || fault "no $f"
done
[ ! -e "$DIR/README.md" ] || fault "README.md, the source tree's page, came with the package"
# The scripts read the text in code page 1251: the one shipped is so (not UTF-8).
if [ -f "$DIR/samples/data/text.txt" ] && iconv -f utf-8 -t utf-8 "$DIR/samples/data/text.txt" \
  >/dev/null 2>&1; then
  fault "samples/data/text.txt is UTF-8, not code page 1251"
fi

while IFS= read -r page; do
  here=$(dirname "$page")
  while IFS= read -r href; do
    case "$href" in http://* | https://* | mailto:*) continue ;; esac
    target=${href%%#*} fragment=
    [ "$target" != "$href" ] && fragment=${href#*#}
    if [ -z "$target" ]; then file=$page; else file=$here/$target; fi
    case "$target" in *.md | *.md/*) fault "${page#"$DIR"/} links a Markdown page: $href" ;; esac
    if [ ! -f "$file" ]; then
      fault "${page#"$DIR"/}: $href leads to no file"
    elif [ -n "$fragment" ] && ! grep -q "id=\"$fragment\"" "$file"; then
      fault "${page#"$DIR"/}: $href leads to no heading of that page"
    fi
  done < <(grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//')
done < <(find "$DIR" -name '*.html')

[ "$faults" -eq 0 ] || exit 1
echo "the guide and the samples: present, every link resolves"
