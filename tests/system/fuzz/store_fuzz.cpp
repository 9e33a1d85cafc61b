// The store fuzzer: arbitrary bytes as a word-list file, run through FindWord (both flags),
// CollectSimilarWords, NormalizeSuggestionList, and InsertWord, RemoveWord and MergeWordList on
// copies, each held to a brute-force reading of the same bytes. A broken rule prints what was
// expected and aborts.
//
// Input: byte 0 chooses (bit 0) whether the word is a record of the list or literal bytes,
// (bit 1) whether the list file is missing, (bit 2) the flag of RemoveWord, and (bits 3-7) which
// of the word's first five Latin letters change case. Byte 1 is the literal word's length or
// the record's number; byte 2, when not 0, cuts the list's last 25 * byte 2 bytes (at most all
// of it) off as the source of a merge. The literal word, then the list, follow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "normalize_directly.h"
#include "scratch.h"
#include "similar_directly.h"
#include "spelling_rules.h"
#include "wordlist.h"

namespace {

namespace fs = std::filesystem;
using vb::test::IsByteOrdered;
using vb::test::ReadBytes;
using vb::test::ReadList;
using vb::test::RecordBytes;
using vb::test::WriteBytes;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::string Printable(const std::vector<std::string>& words) {
  std::string out = "{";
  for (size_t i = 0; i < words.size(); ++i) out += (i ? ", \"" : "\"") + Printable(words[i]) + "\"";
  return out + "}";
}

[[noreturn]] void Broken(const std::string& rule, const std::string& word,
                         const std::vector<std::string>& list, const std::string& detail) {
  std::fprintf(stderr, "store fuzz: %s\n  word \"%s\"\n  list %s\n  %s\n", rule.c_str(),
               Printable(word).c_str(), Printable(list).c_str(), detail.c_str());
  std::abort();
}

void Expect(bool ok, const std::string& rule, const std::string& word,
            const std::vector<std::string>& list, const std::string& detail = "") {
  if (!ok) Broken(rule, word, list, detail);
}

// The fuzzer's folder, made on first use under the temporary folder (TMPDIR on POSIX).
const vb::test::ScratchDir& Folder() {
  static const vb::test::ScratchDir dir;
  return dir;
}

// The list with `word` where InsertWord puts it: after the first record, before the first
// record that sorts after the word and follows one that sorts before it; first when the first
// record does not sort before it; last when there is no such place.
std::vector<std::string> Inserted(std::vector<std::string> words, const std::string& word) {
  size_t p = words.size();
  if (words.empty() || !(words[0] < word)) {
    p = 0;
  } else {
    for (size_t j = 1; j < words.size(); ++j)
      if (word < words[j] && words[j - 1] < word) {
        p = j;
        break;
      }
  }
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(p), word.substr(0, 24));
  return words;
}

bool Holds(const std::vector<std::string>& words, const std::string& word, bool ignore_case) {
  for (const std::string& w : words)
    if (w == word || (ignore_case && Lower(w) == Lower(word))) return true;
  return false;
}

void CheckFindWord(const std::string& word, const std::string& path, bool missing,
                   const std::vector<std::string>& words) {
  const bool ordered = IsByteOrdered(words);
  for (bool ignore_case : {false, true}) {
    const bool found = vb::FindWord(word, path, ignore_case);
    const bool held = !missing && Holds(words, word, ignore_case);
    const std::string rule = std::string("FindWord") + (ignore_case ? " ignoring case" : "");
    // In a list in byte order the search finds every match; in any list it never makes one up.
    if (ordered)
      Expect(found == held, rule + " on a list in byte order", word, words);
    else
      Expect(!found || held, rule + " found a word the list does not hold", word, words);
  }
}

void CheckSuggestions(const std::string& word, const std::string& path, bool missing,
                      const std::vector<std::string>& words, const std::string& raw) {
  if (!word.empty()) {
    const std::string collected = vb::CollectSimilarWords(word, path, false, vb::Env::Default());
    const std::string expected = missing ? "" : SimilarWordsDirectly(word, words);
    Expect(collected == expected, "CollectSimilarWords", word, words,
           "got \"" + Printable(collected) + "\", expected \"" + Printable(expected) + "\"");
    Expect(vb::CollectSimilarWords(word, path, true, vb::Env::Default()) == collected,
           "CollectSimilarWords depends on its ignore-case flag", word, words);
    Expect(vb::NormalizeSuggestionList(collected) == NormalizeDirectly(collected),
           "NormalizeSuggestionList of the collected words", word, words, Printable(collected));
  }
  // Any text at all, as a suggestion text; the pairwise reference is quadratic, so a prefix.
  const std::string text = raw.substr(0, 600);
  Expect(vb::NormalizeSuggestionList(text) == NormalizeDirectly(text), "NormalizeSuggestionList",
         word, words, "of \"" + Printable(text) + "\"");
}

void ExpectOnlyTheList(const std::string& rule, const std::string& word,
                       const std::vector<std::string>& words, bool exists) {
  const std::vector<std::string> entries = Folder().Entries();
  const std::vector<std::string> expected =
      exists ? std::vector<std::string>{"list.dic"} : std::vector<std::string>{};
  Expect(entries == expected, rule + " left the folder holding other files", word, words,
         Printable(entries));
}

void CheckInsert(const std::string& word, const std::string& path, bool missing,
                 const std::vector<std::string>& words, const std::string& bytes) {
  const bool present = !missing && vb::FindWord(word, path, false);
  const bool written = vb::InsertWord(word, path);
  Expect(written == !present, "InsertWord's answer", word, words);
  if (IsByteOrdered(words))
    Expect(present == Holds(words, word, false), "InsertWord on a list in byte order", word, words);
  const std::string after = ReadBytes(path);
  const std::string expected =
      !written ? bytes
               : RecordBytes(missing ? std::vector<std::string>{word} : Inserted(words, word));
  Expect(after == expected, "InsertWord's list", word, words,
         "got " + Printable(ReadList(path)) + ", expected " +
             Printable(missing ? std::vector<std::string>{word} : Inserted(words, word)));
  ExpectOnlyTheList("InsertWord", word, words, true);
}

void CheckRemove(const std::string& word, const std::string& path, bool missing, bool ignore_case,
                 const std::vector<std::string>& words, const std::string& bytes) {
  const bool found = !missing && vb::FindWord(word, path, ignore_case);
  const bool removed = vb::RemoveWord(word, path, ignore_case);
  const std::string rule = std::string("RemoveWord") + (ignore_case ? " ignoring case" : "");
  Expect(removed == found, rule + "'s answer", word, words);
  std::vector<std::string> rest;
  for (const std::string& w : words)
    if (!(w == word || (ignore_case && Lower(w) == Lower(word)))) rest.push_back(w);
  if (!removed) {
    Expect(missing ? !fs::exists(path) : ReadBytes(path) == bytes, rule + " changed the list", word,
           words);
  } else if (rest.empty()) {
    Expect(!fs::exists(path), rule + " kept a list without records", word, words);
  } else {
    Expect(ReadBytes(path) == RecordBytes(rest), rule + "'s list", word, words,
           "got " + Printable(ReadList(path)) + ", expected " + Printable(rest));
  }
  ExpectOnlyTheList(rule, word, words, !missing && (!removed || !rest.empty()));
}

// Merges the last `cut` bytes of the list, as a list of their own, into the rest.
void CheckMerge(const std::string& path, bool missing, const std::string& bytes, size_t cut) {
  const std::string source_path = Folder().Path("source.dic");
  const std::string target_bytes = bytes.substr(0, bytes.size() - cut);
  WriteBytes(source_path, bytes.substr(bytes.size() - cut));
  if (missing)
    fs::remove(path);
  else
    WriteBytes(path, target_bytes);
  const std::vector<std::string> target = missing ? std::vector<std::string>{} : ReadList(path);
  const std::vector<std::string> source = ReadList(source_path);

  Expect(vb::MergeWordList(path, source_path), "MergeWordList's answer", "", target);
  Expect(!fs::exists(source_path), "MergeWordList kept its source", "", target);
  std::vector<std::string> merged = target;
  for (const std::string& w : source)
    if (!Holds(merged, w, false)) merged.push_back(w);
  if (!IsByteOrdered(target)) {
    // Out of order: every word of both lists arrives, none is lost.
    const std::vector<std::string> after = fs::exists(path) ? ReadList(path) : target;
    for (const std::string& w : merged)
      Expect(Holds(after, w, false), "MergeWordList lost a word", w, target, Printable(source));
  } else if (merged.size() == target.size()) {
    // Nothing to add: the target is not written (nor created).
    Expect(missing ? !fs::exists(path) : ReadBytes(path) == target_bytes,
           "MergeWordList rewrote a target that held every word", "", target, Printable(source));
  } else {
    std::sort(merged.begin(), merged.end());
    Expect(ReadBytes(path) == RecordBytes(merged), "MergeWordList's target", "", target,
           "source " + Printable(source) + ", got " + Printable(ReadList(path)));
  }
  ExpectOnlyTheList("MergeWordList", "", target, fs::exists(path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0], arg = data[1], cut_records = data[2];
  const bool from_record = mode & 1, missing = mode & 2, remove_ignoring_case = mode & 4;
  const char* rest = reinterpret_cast<const char*>(data + 3);
  size_t rest_size = size - 3;
  std::string word;
  if (!from_record) {
    word.assign(rest, std::min<size_t>(arg, rest_size));
    rest += word.size();
    rest_size -= word.size();
  }
  const std::string bytes(rest, rest_size);
  const std::string path = Folder().Path("list.dic");
  fs::remove(path);
  WriteBytes(path, bytes);
  std::vector<std::string> words = ReadList(path);
  if (from_record && !words.empty()) word = words[arg % words.size()];
  int letter = 0;
  for (char& c : word) {
    const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (latin && letter < 5 && (mode >> (3 + letter++)) & 1) c = static_cast<char>(c ^ 0x20);
  }
  if (missing) {
    fs::remove(path);
    words.clear();
  }

  CheckFindWord(word, path, missing, words);
  CheckSuggestions(word, path, missing, words, bytes);
  CheckInsert(word, path, missing, words, bytes);
  if (missing)
    fs::remove(path);
  else
    WriteBytes(path, bytes);
  CheckRemove(word, path, missing, remove_ignoring_case, words, bytes);
  if (cut_records)
    CheckMerge(path, missing, bytes, std::min(bytes.size(), cut_records * size_t{25}));
  fs::remove(path);
  return 0;
}
