// The commands' usage lines and help texts.
#include "cli.h"
#include "ispell_pipe.h"

namespace dictool {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"build", "build [--encoding NAME] [--skipped FILE] [--empty] [--force] LIST [INPUT|-]",
       "Makes the list LIST from words, one a line, read from INPUT (default: standard input).\n"
       "The words are sorted in byte order, duplicates dropped, the white space around each\n"
       "(a trailing CR among it) and blank lines skipped, a byte-order mark at the start too.\n"
       "The list is written to a temporary file beside LIST and then takes its name in one\n"
       "step, replacing an existing list. A file at LIST that is not a sound list (see verify)\n"
       "is never replaced, and an input without a word replaces nothing. The input is UTF-8,\n"
       "with or without a byte-order mark, or UTF-16 (told by its mark, or by its zero bytes);\n"
       "a text in another encoding is refused in one line that names the one it looks like.\n\n"
       "  --encoding NAME  the input's encoding: utf-8, utf-16le, utf-16be, utf-16, cp1251,\n"
       "                   koi8-r, koi8-u, iso-8859-5, cp866, mac-cyrillic, latin1, cp1252\n"
       "  --skipped FILE   keep going past lines that cannot be words: write them to FILE as\n"
       "                   \"LINE: REASON: TEXT\" and count them on standard error\n"
       "  --empty          write LIST even when the input holds no word\n"
       "  --force          replace LIST even when it is not a sound list\n\n"
       "A line that cannot be a word (invalid text, white space or a control character inside\n"
       "the word, a character outside code page 1251, more than 24 bytes in code page 1251) is\n"
       "reported as INPUT:LINE (the first 10, then their count); without --skipped nothing is\n"
       "written then. An input with a zero byte is no text: one line says so. On a terminal,\n"
       "standard error shows the progress.\n"
       "Exit codes: 0 written, 2 wrong usage, 3 faulty lines, no word, LIST not a sound list,\n"
       "or a failed file step.\n",
       RunBuild},
      {"dump", "dump LIST",
       "Prints every word of LIST as UTF-8, one a line, in file order. A file that cannot be\n"
       "a list (its size not a multiple of 25, a record of its first, last and a few between\n"
       "malformed or out of order) is refused in one line; verify tells a list's problems.\n"
       "Exit codes: 0 done, 2 wrong usage, 3 the list cannot be read or is not a list.\n",
       RunDump},
      {"verify", "verify LIST...|-",
       "Checks each LIST without changing it: every record's length byte is at most 24 and the\n"
       "bytes after the word are zero, every word sorts after the one before it (byte order),\n"
       "no word is repeated, and the file ends with a whole record. Prints each problem as\n"
       "LIST: record N: WHAT (records count from 1; record N starts at byte 25 * (N - 1)),\n"
       "then one summary line per list. \"-\" reads a list from standard input (<stdin>).\n"
       "Exit codes: 0 every list is sound, 1 a problem was found, 2 wrong usage,\n"
       "3 a list cannot be read.\n",
       RunVerify},
      {"add", "add [--force] LIST WORD...",
       "Adds each WORD to LIST as the spelling object's AddWordToCustDictionary does: at its\n"
       "place in byte order, creating LIST when it is missing, waiting for other writers of\n"
       "the list, replacing the file in one step. Prints \"WORD: added\" or \"WORD: already in\n"
       "the list\". The white space around a WORD is dropped; an empty word, one with white\n"
       "space or a control character inside, and one of more than 24 bytes in code page 1251\n"
       "are refused. A file at LIST that is not a sound list (see verify) is left as it is;\n"
       "--force changes it all the same (records cut to 24 bytes, an incomplete tail dropped).\n"
       "Exit codes: 0 done, 2 wrong usage, 3 a refused word (nothing added), LIST not a sound\n"
       "list, or a failed step.\n",
       RunAdd},
      {"remove", "remove [--ignore-case] [--force] LIST WORD...",
       "Removes each WORD from LIST as DeleteWordFromDictionary does with one list: every record\n"
       "equal to it goes (with --ignore-case: equal after lower-casing Latin A-Z); a list left\n"
       "without words is deleted. Prints \"WORD: removed\" or \"WORD: not in the list\". Words\n"
       "as for add, but of any length. LIST must exist and be a sound list (--force: as add).\n"
       "Exit codes: 0 every word removed, 1 a word was not in the list, 2 wrong usage, 3 LIST\n"
       "missing, not a sound list or read-only, or a failed file step.\n",
       RunRemove},
      {"merge", "merge [--remove-source] [--force] TARGET SOURCE",
       "Adds every word of the list SOURCE to the list TARGET, which is created when missing;\n"
       "SOURCE is kept (a read-only one too) unless --remove-source is given, which deletes it\n"
       "as GlueDictionaries does. Note the order: TARGET first, the list that changes; the\n"
       "object's GlueDictionaries takes the source first. Two names of one file merge nothing.\n"
       "When SOURCE or TARGET is not a sound list (see verify), both are left as they are;\n"
       "--force merges all the same (records cut to 24 bytes, an incomplete tail dropped, a\n"
       "SOURCE out of order sorted).\n\n"
       "  --remove-source  delete SOURCE once its words are in TARGET\n\n"
       "Exit codes: 0 merged, 1 SOURCE is missing, cannot be opened (for writing, with\n"
       "--remove-source) or is TARGET itself, 2 wrong usage, 3 a list that is not a sound one,\n"
       "or a failed file step (then TARGET is unchanged and SOURCE stays).\n",
       RunMerge},
      {"check",
       "check [-m MAIN] [-c CUSTOM]... [--ignore-case] [--skip-numbers] [--skip-caps] "
       "[--suggest [-n COUNT] [--positional]] [--encoding NAME] [FILE|-]",
       "Checks the words of a text (FILE, default standard input) as CheckSpelling does\n"
       "with UseCustomDictionary on: a word is right when MAIN or one of the CUSTOM lists (up\n"
       "to 10, in order) holds it, or, for a word that starts with a capital, its form with\n"
       "the first letter lowered. Beyond that, a word of digits only is always right, a\n"
       "hyphenated word is right when each of its parts is (\"из-за\"), and a word in capitals\n"
       "when a list holds it in small letters or with only its first letter capital. A word\n"
       "with a character outside code page 1251 (\"café\") or of more than 24 bytes cannot be\n"
       "in a list. A word is a run of digits, Latin letters and Cyrillic letters (Ё/ё\n"
       "included); a hyphen (also U+2010, U+2011) or an apostrophe (' U+2019 U+02BC) between\n"
       "two such characters belongs to the word, and so do a stress mark (U+0301) and a soft\n"
       "hyphen, which the look-up leaves out (\"моло\u0301ко\" is looked up as \"молоко\").\n"
       "Prints each word not found as FILE:LINE:COLUMN: WORD (the column counts characters\n"
       "from 1); --suggest adds \": \" and its suggestions, as suggest gives them, joined by\n"
       "\", \". The text is read as build reads its input (UTF-8, UTF-16, or --encoding); a\n"
       "byte that is not UTF-8 is told as FILE:LINE:COLUMN on standard error and the rest of\n"
       "the text is checked. A file given as a list that cannot be one (see dump) ends the\n"
       "check; a custom list that cannot be opened is a warning, the check goes on without it.\n\n"
       "  -m MAIN         the main list (default: VERBARIUM_MAIN, then the installed list:\n"
       "                  see dictool --help)\n"
       "  -c CUSTOM       a custom list; without -m and -c, VERBARIUM_CUSTOM when set\n"
       "  --ignore-case   Latin letters match in either case (IgnoreUppercase)\n"
       "  --skip-numbers  do not report words holding a digit (\"10км\", \"A4\"; digits\n"
       "                  alone are never reported)\n"
       "  --skip-caps     do not report words in capitals (\"НАТО\", \"USB\")\n"
       "  --suggest       also print the suggestions for each word not found\n"
       "  -n COUNT        at most COUNT ranked suggestions (1 to 1000, default 10)\n"
       "  --positional    the suggestions of GetSpellingSuggestions instead of the ranked ones\n"
       "  --encoding NAME the text's encoding (see build)\n\n"
       "Exit codes: 0 every word found, 1 a word was not found, 2 wrong usage,\n"
       "3 the main list cannot be opened, a list is not a list, the text cannot be read, or\n"
       "a byte of it is not UTF-8.\n",
       RunCheck},
      {"suggest", "suggest [-m MAIN] [-c CUSTOM]... [-n COUNT] [--positional] WORD",
       "Prints the suggestions for WORD, one a line, best first: the words of MAIN and the\n"
       "CUSTOM lists that one typing slip turns into WORD (a letter replaced, two neighbours\n"
       "swapped, a letter left out or added), or two when none is one away, ranked by how\n"
       "likely the slip is (neighbouring keys, a doubled letter, е/ё ... cost less), ties in\n"
       "byte order; a word the lists hold as written comes first. A capitalised WORD gets\n"
       "capitalised suggestions, one in capitals suggestions in capitals. At most COUNT\n"
       "(default 10). With --positional, GetSpellingSuggestions instead: the words that match\n"
       "WORD in more than 70 of 100 positions, sorted in byte order. Options as for check.\n"
       "Exit codes: 0 suggestions printed, 1 none, 2 wrong usage, 3 the main list cannot be\n"
       "opened, or a list is not a list.\n",
       RunSuggest},
      {"ispell", "ispell -a|-l|-v|-vv [-d LIST] [-p LIST] [-i ENCODING]   (or: dictool -a ...)",
       "Speaks the pipe of ispell, through which editors check spelling (Emacs's ispell and\n"
       "flyspell: ispell-program-name \"dictool\"). The words are checked as check checks\n"
       "them; ispell's other options are taken and have no effect.\n\n"
       "  -a           the pipe: a banner line, then for each line of standard input a line\n"
       "               for each word and a blank line: \"*\" found, \"& WORD N OFFSET: S1, S2\"\n"
       "               not found, with N suggestions as suggest gives them, \"# WORD OFFSET\"\n"
       "               not found, none (OFFSET: the characters of the line before the word).\n"
       "               A line that starts with \"*WORD\" adds WORD to the personal list,\n"
       "               \"&WORD\" adds it in small letters, \"@WORD\" accepts it until the pipe\n"
       "               closes, \"#\" saves the personal list, \"!\" and \"%\" turn terse mode\n"
       "               (no line for a word found) on and off, \"^\" checks the rest of the line;\n"
       "               \"~\", \"+\", \"-\", \"$\" and \"`\" lines are ignored\n"
       "  -l           prints the words of standard input not found, one a line\n"
       "  -v, -vv      prints the banner (-vv: and the lists), then ends\n"
       "  -d LIST      the main list (default: VERBARIUM_MAIN, then the installed list); a\n"
       "               name without a folder that is no file here (ru_RU) names a list\n"
       "               installed beside the installed main list\n"
       "  -p LIST      the personal list (default: VERBARIUM_CUSTOM), where \"#\" saves\n"
       "  -i ENCODING  the encoding of what is read and written (default utf-8; the names that\n"
       "               build takes, and ISO8859-5, KOI8-R, microsoft-cp1251 as ispell writes\n"
       "               them)\n\n"
       "Exit codes: 0 done (-l too, whatever it found), 2 wrong usage, 3 the main list cannot\n"
       "be opened, or it or the personal list is not a word list.\n",
       RunIspell},
  };
  return commands;
}

}  // namespace dictool
