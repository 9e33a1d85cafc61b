#!/usr/bin/env bash
# The user guide and the samples as the packages carry them, for a Windows user to open with a
# double click:
#
#   guide.sh <source root> <folder>
#
# <folder>/Guide/<page>.html from the user's pages of docs/ (not the developer's nor the design
# notes), and <folder>/samples/ with the sample clients, their data and README.html. Links
# between the pages lead to the HTML pages (headings carry the ids the links name); a link to a
# page the packages do not carry is left as its text. The scripts' text is in code page 1251
# with CR LF, as they read it on a Russian Windows.
set -euo pipefail
ROOT=$(realpath "$1") OUT=$(realpath -m "$2")
PAGES=(README installing word-lists interface guarantees troubleshooting)

# html <markdown file> <title>: the page as a whole HTML document on standard output. Ids of
# headings are made as the source host makes them (lower case, punctuation dropped, spaces to
# hyphens), so that "interface.md#checktext" keeps its place.
html() {
  local body
  body=$(cmark-gfm -e table -e strikethrough "$1" |
    sed -E -e 's/href="([a-z-]+)\.md(#[^"]*)?"/href="\1.html\2"/g' \
      -e 's|href="\.\./samples/?"|href="../samples/README.html"|g' \
      -e 's#<a href="(developer|design)/[^"]*">([^<]*)</a>#\2#g' |
    LC_ALL=C awk '
      /^<h[1-6]>/ {
        level = substr($0, 3, 1); text = $0
        sub(/^<h[1-6]>/, "", text); sub(/<\/h[1-6]>$/, "", text)
        id = text; gsub(/<[^>]*>/, "", id); gsub(/&[a-z]+;|&#[0-9]+;/, "", id)
        id = tolower(id); gsub(/[^a-z0-9 _\200-\377-]/, "", id); gsub(/ /, "-", id)
        printf "<h%s id=\"%s\">%s</h%s>\n", level, id, text, level; next
      }
      { print }')
  cat <<EOF
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>$2</title>
<style>
body { font-family: Segoe UI, sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }
code, pre { font-family: Consolas, monospace; background: #f4f4f4; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; vertical-align: top; }
</style>
</head>
<body>
$body
</body>
</html>
EOF
}

# The first heading of a page, as its title.
title() { sed -n 's/^# //p' "$1" | head -1 | sed 's/`//g'; }

rm -rf "$OUT/Guide" "$OUT/samples"
mkdir -p "$OUT/Guide" "$OUT/samples/vbscript" "$OUT/samples/jscript" "$OUT/samples/cpp" \
  "$OUT/samples/data"
for page in "${PAGES[@]}"; do
  html "$ROOT/docs/$page.md" "Verbarium: $(title "$ROOT/docs/$page.md")" >"$OUT/Guide/$page.html"
done
html "$ROOT/samples/README.md" "Verbarium: samples" >"$OUT/samples/README.html"
S=$ROOT/samples
cp "$S"/vbscript/*.vbs "$OUT/samples/vbscript/"
cp "$S"/jscript/*.js "$OUT/samples/jscript/"
cp "$S"/cpp/*.cpp "$S"/cpp/*.h "$OUT/samples/cpp/"
cp "$S/expected.txt" "$OUT/samples/"
cp "$S/data/words.txt" "$OUT/samples/data/"
iconv -f utf-8 -t cp1251 "$S/data/text.txt" | sed 's/$/\r/' >"$OUT/samples/data/text.txt"
