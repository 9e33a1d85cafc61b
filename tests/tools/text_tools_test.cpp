// The word-list tool's text steps: where the words of a running text stand, the list verifier and
// the input encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encodings.h"
#include "text_words.h"
#include "utf8.h"
#include "verify.h"
#include "wordlist.h"
#include "words.h"

namespace vb {
namespace {

// The words of a UTF-8 text as `check` places them: decoded, split as the rules split it, and
// each start told as line:column.
std::string Describe(const std::string& utf8) {
  WideString text;
  // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
  // that returns a string.
  EXPECT_TRUE(Utf8ToWide(utf8, &text)) << utf8;
  TextPlaces places(text);
  std::string out;
  // One TextPlaces serves all the spans of a text, so each Locate after the first follows an
  // earlier one on the same object.
  for (const TextSpan& span : SplitTextWords(text)) {
    size_t line = 0, column = 0;
    places.Locate(span.start, &line, &column);
    // The span's start counts UTF-16 code units from 1, hence the minus one for substr. The
    // printed column counts characters, so the two differ after a surrogate pair.
    out += WideToUtf8(text.substr(span.start - 1, span.length)) + "@" + std::to_string(line) + ":" +
           std::to_string(column) + " ";
  }
  return out;
}

TEST(TextPlaces, FindsWordsWithTheirLinesAndColumns) {
  struct Case {
    std::string text, words;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"Кот и пёс.", "Кот@1:1 и@1:5 пёс@1:7 "},
      {"Ёлка, ёж\n  ЁЖ", "Ёлка@1:1 ёж@1:7 ЁЖ@2:3 "},
      {"кто-то -нибудь- a--b x-", "кто-то@1:1 нибудь@1:9 a@1:17 b@1:20 x@1:22 "},
      {"don't l'eau don’t 'quoted'", "don't@1:1 l'eau@1:7 don’t@1:13 quoted@1:20 "},
      {"abc123 2026 café naïve", "abc123@1:1 2026@1:8 café@1:13 naïve@1:18 "},
      {"a×b a÷b a_b a.b", "a@1:1 b@1:3 a@1:5 b@1:7 a@1:9 b@1:11 a@1:13 b@1:15 "},
      {"слово\r\nдругое\n\nтретье", "слово@1:1 другое@2:1 третье@4:1 "},
      // A character above U+FFFF is one column, though two code units.
      {"中文 word😀word 😀😀x\n😀y", "word@1:4 word@1:9 x@1:16 y@2:2 "},
      {"ґанок Їжак і ў", "ґанок@1:1 Їжак@1:7 і@1:12 ў@1:14 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.words) << c.text;
}

// Asks for a later place first and then an earlier one, so a Locate that could only move forward
// from its last answer would fail here.
TEST(TextPlaces, StartsAgainForAnEarlierPlace) {
  const WideString text = AnsiToWide("ab\ncd\nef");
  TextPlaces places(text);
  size_t line = 0, column = 0;
  places.Locate(8, &line, &column);
  EXPECT_EQ(std::to_string(line) + ":" + std::to_string(column), "3:2");
  places.Locate(5, &line, &column);
  EXPECT_EQ(std::to_string(line) + ":" + std::to_string(column), "2:2");
}

TEST(DecodeUtf8Text, PlacesEveryBadByteAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string places;   // line:column of each bad byte
    std::string decoded;  // the text again, U+FFFD where a bad byte stood
  };
  // Every byte of a malformed sequence is told and replaced by itself: the three bytes of the
  // encoded surrogate give three places and three U+FFFD. A bad byte takes up a column too, so in
  // the last row the emoji is 1, the bad byte 2, the letter 3 and the second bad byte 4.
  const std::vector<Case> cases = {
      {"", "", ""},
      {"ok\nКот 😀\n", "", "ok\nКот 😀\n"},
      {"ok\nab\xFF"
       "cd\n\xD0\n",
       "2:3 3:1 ", "ok\nab\uFFFDcd\n\uFFFD\n"},
      {"\xD0", "1:1 ", "\uFFFD"},                          // a sequence cut short at the end
      {"a\n\n\xC0\xAF", "3:1 3:2 ", "a\n\n\uFFFD\uFFFD"},  // an overlong form
      {"a\n\xED\xA0\x80", "2:1 2:2 2:3 ", "a\n\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      // A character above U+FFFF is one column, as in the places of the words.
      {"😀\xFFк\xFF", "1:2 1:4 ", "😀\uFFFDк\uFFFD"},
  };
  for (const Case& c : cases) {
    std::vector<TextPlace> invalid;
    const WideString wide = DecodeUtf8Text(c.text, &invalid);
    std::string places;
    for (const TextPlace& p : invalid)
      places += std::to_string(p.line) + ":" + std::to_string(p.column) + " ";
    EXPECT_EQ(places, c.places) << c.text;
    // Going back to UTF-8 shows that the good characters around a bad byte survive and that one
    // U+FFFD stands for each bad byte.
    EXPECT_EQ(WideToUtf8(wide), c.decoded) << c.text;
  }
}

// Builds one raw record: the length byte, the word, then padding up to kRecordSize. The length is
// given apart from the word and the padding can be nonzero, so that a test can make records that
// contradict themselves. The word has to fit in kRecordSize - 1 bytes, or the record would grow
// and shift those after it.
std::string Record(const std::string& word, unsigned length, char pad = 0) {
  std::string r(kRecordSize, pad);
  r[0] = static_cast<char>(length);
  r.replace(1, word.size(), word);
  return r;
}
// A sound record: its length byte matches the word and its padding is zero.
std::string Record(const std::string& word) { return Record(word, word.size()); }

// Puts the whole report on one line, so that a single comparison covers the counts, the order of
// the problems and their wording. Record number 0 marks a problem with the incomplete tail, which
// belongs to no whole record.
std::string Describe(const ListReport& report) {
  std::string out = std::to_string(report.records) + " records, " +
                    std::to_string(report.problem_count) + " problems";
  for (const ListProblem& p : report.problems)
    out += "; " + std::to_string(p.record) + ": " + p.what;
  return out;
}

TEST(VerifyList, ReportsEachFaultWithItsRecord) {
  struct Case {
    const char* name;
    std::string bytes, report;
  };
  // Each faulty list expects exactly one problem, so a fault must not make the sound records after
  // it look wrong as well. Order is by byte value: B (0x42) comes before a (0x61), which makes a,
  // B a fault and B, a sound. In the padding row the word ends at byte 2 of the record, counted
  // from 1 with the length byte, so the first bad byte is 3.
  const std::vector<Case> cases = {
      {"empty file", "", "0 records, 0 problems"},
      {"sound list",
       Record("") + Record("1") + Record("10") + Record("2") + Record("B") + Record("a") +
           Record("\xE0"),
       "7 records, 0 problems"},
      {"length byte over 24", Record("a") + Record("bcd", 25) + Record("x"),
       "3 records, 1 problems; 2: length byte 25 is over 24"},
      {"padding not zero", Record("a") + Record("b", 1, 'x'),
       "2 records, 1 problems; 2: byte 3 after the word is not zero"},
      {"out of order", Record("b") + Record("a") + Record("c"),
       "3 records, 1 problems; 2: \"a\" sorts before record 1 \"b\""},
      {"capital after small", Record("a") + Record("B"),
       "2 records, 1 problems; 2: \"B\" sorts before record 1 \"a\""},
      {"duplicate", Record("a") + Record("a") + Record("b"),
       "3 records, 1 problems; 2: duplicate of record 1 \"a\""},
      {"incomplete tail", Record("a") + std::string("\x02xy", 3),
       "1 records, 1 problems; 0: incomplete last record: 3 bytes after record 1"},
      {"Cyrillic shown as UTF-8", Record("\xFF") + Record("\xE0"),
       "2 records, 1 problems; 2: \"а\" sorts before record 1 \"я\""},
  };
  // The limit of 10 is above the one problem a row expects, so no problem is left out of the text.
  for (const Case& c : cases) EXPECT_EQ(Describe(VerifyList(c.bytes, 10)), c.report) << c.name;
}

TEST(VerifyList, CountsEveryProblemButKeepsTheFirstOnes) {
  std::string bytes;
  // Writes z down to a, 26 records, each but the first sorting before its neighbour: 25 problems.
  // With a limit of 3 the report keeps those of records 2, 3 and 4 and still counts all 25.
  for (char c = 'z'; c >= 'a'; --c) bytes += Record(std::string(1, c));
  const ListReport report = VerifyList(bytes, 3);
  EXPECT_EQ(report.problem_count, 25);
  ASSERT_EQ(report.problems.size(), 3u);
  EXPECT_EQ(report.problems[0].record, 2);
  EXPECT_EQ(report.problems[2].record, 4);
}

TEST(DecodeToUtf8, ConvertsTheCyrillicEncodings) {
  struct Case {
    const char* name;
    std::string bytes, utf8;
  };
  // The names come in mixed case to show that case is ignored. The UTF-8 row keeps its malformed
  // byte, since that encoding is passed through without a check.
  const std::vector<Case> cases = {
      {"KOI8-R", "\xEB\xCF\xD4 \xA3\xB3", "Кот ёЁ"},
      {"koi8-u", "\xA4\xB4\xAD", "єЄґ"},
      {"cp1251", "\xCA\xEE\xF2 \xB8\xA8", "Кот ёЁ"},
      {"windows-1251", "\x98", "\xEF\xBF\xBD"},  // undefined in the code page
      {"iso-8859-5", "\xBA\xDE\xE2", "Кот"},
      {"cp866", "\x8A\xAE\xE2\xF1", "Котё"},
      {"latin1", "caf\xE9", "café"},
      {"UTF-8", "Кот\xFF", "Кот\xFF"},  // unchanged; checked line by line later
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(DecodeToUtf8(c.name, c.bytes, &out)) << c.name;
    EXPECT_EQ(out, c.utf8) << c.name;
  }
  // A value set beforehand shows that an unknown name leaves the output as it was, not emptied.
  std::string out = "kept";
  EXPECT_FALSE(DecodeToUtf8("ebcdic", "x", &out));
  EXPECT_EQ(out, "kept");
}

// A text given without --encoding: its mark, UTF-16 by its zero bytes, UTF-8 (a damaged one
// too), or the single-byte code page it looks like.
TEST(SniffEncoding, TellsTheEncodingOfATextFromItsBytes) {
  const std::string le = std::string("\x3A\x04\x3E\x04\x42\x04 \0\x38\x04\n\0", 12);  // "кот и\n"
  std::string be = le;
  for (size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
  const std::string cp1251 = "\xca\xee\xf2 \xe8 \xef\xb8\xf1, \xea\xee\xf8\xea\xe0.\n";
  const struct {
    const char* what;
    std::string bytes;
    std::string encoding;
    bool single_byte;
  } cases[] = {
      {"nothing", "", "utf-8", false},
      {"ASCII", "cat and dog\n", "utf-8", false},
      {"UTF-8", "Кот и пёс\n", "utf-8", false},
      {"UTF-8 with a mark", "\xEF\xBB\xBFКот", "utf-8", false},
      {"UTF-8 with two faulty bytes", "кот\nпёс \xffкошка\n\xd0\n", "utf-8", false},
      {"UTF-16LE with a mark", "\xFF\xFE" + le, "utf-16le", false},
      {"UTF-16BE with a mark", "\xFE\xFF" + be, "utf-16be", false},
      {"UTF-16LE", le, "utf-16le", false},
      {"UTF-16BE", be, "utf-16be", false},
      {"one zero byte is no UTF-16", std::string("a\nb\0c\n", 6), "utf-8", false},
      {"zeros in both halves are no UTF-16", std::string("a\0\0b\0\0c\0\0", 9), "utf-8", false},
      {"cp1251", cp1251, "cp1251", true},
      {"koi8-r", "\xeb\xcf\xd4 \xc9 \xd0\xa3\xd3, \xcb\xcf\xdb\xcb\xc1.\n", "koi8-r", true},
      {"cp866", "\x8a\xae\xe2 \xa8 \xaf\xf1\xe1, \xaa\xae\xe8\xaa\xa0.\n", "cp866", true},
      {"iso-8859-5", "\xba\xde\xe2 \xd8 \xdf\xf1\xe1, \xda\xde\xe8\xda\xd0.\n", "iso-8859-5", true},
      {"a Western text",
       "caf\xe9 cr\xe8me gr\xf6\xdf"
       "e na\xefve\n",
       "cp1252", true},
  };
  for (const auto& c : cases) {
    bool single_byte = !c.single_byte;
    EXPECT_EQ(SniffEncoding(c.bytes, &single_byte), c.encoding) << c.what;
    EXPECT_EQ(single_byte, c.single_byte) << c.what;
  }
}

// Each encoding read to UTF-16 without its mark; faulty bytes as U+FFFD with their places.
TEST(DecodeText, ReadsEachEncodingWithoutItsMark) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;
    size_t invalid;
  } cases[] = {
      {"utf-8", "\xEF\xBB\xBFкот", u"кот", 0},
      {"UTF-8", "к\xffт\xEF\xBB\xBF", u"к\xFFFDт\xFEFF", 1},  // a mark inside is a character
      {"utf-16le", std::string("\xFF\xFE\x3A\x04\n\0", 6), u"к\n", 0},
      {"utf-16le", std::string("\x3A\x04\n\0", 4), u"к\n", 0},
      {"utf-16be", std::string("\xFE\xFF\x04\x3A", 4), u"к", 0},
      {"utf-16", std::string("\xFE\xFF\x04\x3A", 4), u"к", 0},
      {"utf-16", std::string("\xFF\xFE\x3A\x04", 4), u"к", 0},
      {"utf-16", std::string("\x3A\x04\x3A", 3), u"к\xFFFD", 1},  // an odd last byte
      {"cp1251", "\xea\xee\xf2\x98", u"кот\xFFFD", 0},
  };
  for (const auto& c : cases) {
    WideString text;
    std::vector<TextPlace> invalid;
    ASSERT_TRUE(DecodeText(c.name, c.bytes, &text, &invalid)) << c.name;
    EXPECT_EQ(std::u16string(text.begin(), text.end()), c.text) << c.name;
    EXPECT_EQ(invalid.size(), c.invalid) << c.name;
  }
  WideString text;
  std::vector<TextPlace> invalid;
  EXPECT_FALSE(DecodeText("ebcdic", "x", &text, &invalid));
}

}  // namespace
}  // namespace vb
