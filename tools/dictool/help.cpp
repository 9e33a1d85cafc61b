// The commands' usage lines and help texts.
#include "cli.h"

namespace dictool {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"build", "build [--encoding NAME] [--skipped FILE] LIST [INPUT|-]",
       "Makes the list LIST from words, one a line, read from INPUT (default: standard input).\n"
       "The words are sorted in byte order, duplicates dropped, blank lines and one trailing CR\n"
       "a line skipped. The list is written to a temporary file beside LIST and then takes its\n"
       "name in one step, replacing an existing list.\n\n"
       "  --encoding NAME  the input's encoding (default utf-8): utf-8, cp1251, koi8-r, koi8-u,\n"
       "                   iso-8859-5, cp866, mac-cyrillic, latin1, cp1252\n"
       "  --skipped FILE   keep going past lines that cannot be words: write them to FILE as\n"
       "                   \"LINE: REASON: TEXT\" and count them on standard error\n\n"
       "A line that cannot be a word (invalid text, a character outside code page 1251, more\n"
       "than 24 bytes in code page 1251) is reported as INPUT:LINE; without --skipped nothing\n"
       "is written then. On a terminal, standard error shows the progress.\n"
       "Exit codes: 0 written, 2 wrong usage, 3 faulty lines or a failed file step.\n",
       RunBuild},
      {"dump", "dump LIST",
       "Prints every word of LIST as UTF-8, one a line, in file order. The bytes of an\n"
       "incomplete last record are ignored.\n"
       "Exit codes: 0 done, 2 wrong usage, 3 the list cannot be read.\n",
       RunDump},
      {"verify", "verify LIST...",
       "Checks each LIST without changing it: every record's length byte is at most 24 and the\n"
       "bytes after the word are zero, every word sorts after the one before it (byte order),\n"
       "no word is repeated, and the file ends with a whole record. Prints each problem as\n"
       "LIST: record N: WHAT (records count from 1; record N starts at byte 25 * (N - 1)),\n"
       "then one summary line per list.\n"
       "Exit codes: 0 every list is sound, 1 a problem was found, 2 wrong usage,\n"
       "3 a list cannot be read.\n",
       RunVerify},
      {"add", "add LIST WORD...",
       "Adds each WORD to LIST as the spelling object's AddWordToCustDictionary does: at its\n"
       "place in byte order, creating LIST when it is missing, waiting for other writers of\n"
       "the list, replacing the file in one step. Prints \"WORD: added\" or \"WORD: already in\n"
       "the list\". A word of more than 24 bytes in code page 1251 is refused.\n"
       "Exit codes: 0 done, 2 wrong usage, 3 a refused word (nothing added) or a failed step.\n",
       RunAdd},
      {"remove", "remove [--ignore-case] LIST WORD...",
       "Removes each WORD from LIST as DeleteWordFromDictionary does with one list: every record\n"
       "equal to it goes (with --ignore-case: equal after lower-casing Latin A-Z); a list left\n"
       "without words is deleted. Prints \"WORD: removed\" or \"WORD: not in the list\".\n"
       "Exit codes: 0 every word removed, 1 a word was not in the list (or the list is missing\n"
       "or read-only), 2 wrong usage, 3 a failed file step.\n",
       RunRemove},
      {"merge", "merge TARGET SOURCE",
       "Moves every word of the list SOURCE into the list TARGET and deletes SOURCE, as\n"
       "GlueDictionaries does; TARGET is created when missing. Two names of one file merge\n"
       "nothing.\n"
       "Exit codes: 0 merged, 1 SOURCE cannot be opened (or is TARGET itself), 2 wrong usage,\n"
       "3 a failed file step (then TARGET is unchanged and SOURCE stays).\n",
       RunMerge},
      {"check", "check [-m MAIN] [-c CUSTOM]... [--ignore-case] [--suggest] [FILE|-]",
       "Checks the words of a UTF-8 text (FILE, default standard input) as CheckSpelling does\n"
       "with UseCustomDictionary on: a word is right when MAIN or one of the CUSTOM lists (up\n"
       "to 10, in order) holds it, or, for a word that starts with a capital, its form with\n"
       "the first letter lowered. Beyond that, a word of digits only is always right, a\n"
       "hyphenated word is right when each of its parts is (\"из-за\"), and a word in capitals\n"
       "when a list holds it in small letters or with only its first letter capital. A word\n"
       "with a character outside code page 1251 (\"café\") or of more than 24 bytes cannot be\n"
       "in a list. A word is a run of digits, Latin letters and Cyrillic letters (Ё/ё\n"
       "included); a hyphen or an apostrophe (' or U+2019) between two such characters\n"
       "belongs to the word. Prints each word not found as FILE:LINE:COLUMN: WORD (the column\n"
       "counts characters from 1); --suggest adds \": \" and the suggestions.\n\n"
       "  -m MAIN         the main list (default: the environment variable VERBARIUM_MAIN)\n"
       "  -c CUSTOM       a custom list; without -m and -c, VERBARIUM_CUSTOM when set\n"
       "  --ignore-case   Latin letters match in either case (IgnoreUppercase)\n"
       "  --suggest       also print GetSpellingSuggestions for each word not found\n\n"
       "Exit codes: 0 every word found, 1 a word was not found, 2 wrong usage,\n"
       "3 the main list cannot be opened or the text cannot be read.\n",
       RunCheck},
      {"suggest", "suggest [-m MAIN] [-c CUSTOM]... [--ignore-case] WORD",
       "Prints GetSpellingSuggestions for WORD, one suggestion a line: the words of MAIN and\n"
       "the CUSTOM lists that match it in more than 70 of 100 positions, sorted in byte order.\n"
       "Options as for check.\n"
       "Exit codes: 0 suggestions printed, 1 none, 2 wrong usage, 3 the main list cannot be\n"
       "opened.\n",
       RunSuggest},
  };
  return commands;
}

}  // namespace dictool
