#!/usr/bin/env bash
# Writes a real Russian text to standard output, for timing the check of a whole text: the
# system's Russian manual pages and the Russian Vim tutor as plain UTF-8, keeping only the lines
# mostly in Cyrillic (the pages leave some options untranslated). About 32,000 words on Debian 12
# with man-db, passwd, psmisc and vim installed.
set -euo pipefail
{
  for page in $(ls /usr/share/man/ru/man*/*.gz | sort); do
    zcat "$page" | groff -k -Kutf8 -Tutf8 -man -P-c -P-b -P-u 2>/dev/null | col -b
  done
  cat /usr/share/vim/vim*/tutor/tutor.ru.utf-8
} | python3 -c '
import re, sys
for line in sys.stdin:
    cyrillic = len(re.findall("[А-Яа-яЁё]", line))
    latin = len(re.findall("[A-Za-z]", line))
    if cyrillic > 2 * latin:
        sys.stdout.write(line.rstrip() + "\n")
'
