#include "ispell_answers.h"

#include <cctype>
#include <iostream>
#include <utility>

#include "cli.h"
#include "encodings.h"
#include "env.h"
#include "letter_case.h"
#include "ranked_suggestions.h"
#include "text_check.h"
#include "text_words.h"
#include "textlist.h"
#include "utf8.h"
#include "wordlist.h"
#include "words.h"

namespace dictool {
namespace {

constexpr OLECHAR kLineEnd = u'\n';

// The second unit of a surrogate pair, which adds no character of its own to an offset.
bool IsLowSurrogate(OLECHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The name DecodeToUtf8 knows for one of the names ispell and its peers use.
std::string EncodingName(const std::string& given) {
  std::string name;
  for (const char c : given) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.compare(0, 10, "microsoft-") == 0) name.erase(0, 10);
  if (name.compare(0, 7, "iso8859") == 0) name.insert(3, "-");
  return name;
}

// `word` lowered, all of it or its first letter, when the code page holds it; as it is otherwise.
vb::WideString Lowered(const vb::WideString& word, bool whole) {
  const std::string ansi = vb::WideToAnsi(word.data(), word.size());
  if (vb::AnsiToWide(ansi) != word) return word;
  return vb::AnsiToWide(whole ? vb::SystemLowerText(ansi) : vb::LowercaseFirst(ansi));
}

}  // namespace

bool PipeEncoding::Choose(const std::string& given) {
  const std::string name = EncodingName(given);
  if (name == "utf-8" || name == "utf8") {
    utf8_ = true;
    return true;
  }
  std::string bytes, utf8;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  if (!vb::DecodeToUtf8(name, bytes, &utf8)) return false;
  std::vector<char32_t> decode;
  for (size_t i = 0; i < utf8.size();) decode.push_back(vb::NextUtf8Char(utf8, &i));
  if (decode.size() != 256) return false;
  utf8_ = false;
  decode_ = std::move(decode);
  encode_.clear();
  for (int b = 255; b >= 0; --b)
    encode_[decode_[static_cast<size_t>(b)]] = static_cast<unsigned char>(b);
  return true;
}

vb::WideString PipeEncoding::Decode(const std::string& bytes) const {
  if (utf8_) {
    std::vector<vb::TextPlace> invalid;
    return vb::DecodeUtf8Text(bytes, &invalid);
  }
  vb::WideString text;
  for (const char c : bytes) vb::AppendWide(decode_[static_cast<unsigned char>(c)], &text);
  return text;
}

std::string PipeEncoding::Encode(const vb::WideString& text) const {
  if (utf8_) return vb::WideToUtf8(text);
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    const auto found = encode_.find(c);
    bytes += found == encode_.end() ? '?' : static_cast<char>(found->second);
  }
  return bytes;
}

PipeAnswers::PipeAnswers(PipeLists lists, const PipeEncoding& encoding, size_t suggestions)
    : lists_(std::move(lists)), encoding_(encoding), suggestions_(suggestions) {
  paths_.push_back(lists_.main);
  if (!lists_.personal.empty()) paths_.push_back(lists_.personal);
}

void PipeAnswers::Answer(const std::vector<PipeLine>& lines, bool terse, std::string* out) {
  // One text of all the lines: a line end joins no words, so each word stays in its line.
  vb::WideString text;
  std::vector<size_t> starts;  // of each line in `text`, from 0
  for (const PipeLine& line : lines) {
    starts.push_back(text.size());
    text += line.text;
    text += kLineEnd;
  }
  const std::vector<std::string> customs(paths_.begin() + 1, paths_.end());
  const std::vector<vb::TextMiss> misses =
      vb::CheckText(text, lists_.main, customs, false, vb::Env::Default());
  const std::vector<vb::TextSpan> words = vb::SplitTextWords(text);
  size_t next_miss = 0, next_word = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const size_t end = starts[l] + lines[l].text.size();
    size_t at = starts[l], offset = lines[l].shift;  // a unit of the text, its character
    for (; next_word < words.size() && words[next_word].start - 1 < end; ++next_word) {
      const vb::TextSpan& word = words[next_word];
      for (; at < word.start - 1; ++at) offset += IsLowSurrogate(text[at]) ? 0 : 1;
      while (next_miss < misses.size() && misses[next_miss].start < word.start) ++next_miss;
      const bool missed = next_miss < misses.size() && misses[next_miss].start == word.start &&
                          !Accepted(misses[next_miss].word);
      if (missed) {
        *out += Miss(misses[next_miss].word, offset) + "\n";
      } else if (!terse) {
        *out += "*\n";
      }
    }
    *out += "\n";
  }
}

void PipeAnswers::ListMisses(const vb::WideString& text, std::string* out) {
  const std::vector<std::string> customs(paths_.begin() + 1, paths_.end());
  for (const vb::TextMiss& miss :
       vb::CheckText(text, lists_.main, customs, false, vb::Env::Default())) {
    if (!Accepted(miss.word)) *out += encoding_.Encode(miss.word) + "\n";
  }
}

void PipeAnswers::Accept(const vb::WideString& given, bool personal, bool lower) {
  const vb::WideString word = lower ? Lowered(given, true) : given;
  if (word.empty()) return;
  accepted_.insert(word);
  std::string ansi;
  vb::WordFault fault;
  std::string reason;
  if (personal && !lists_.personal.empty() &&
      vb::WordFromUtf8(vb::WideToUtf8(word), &ansi, &fault, &reason))
    unsaved_.push_back(ansi);
}

void PipeAnswers::Save() {
  std::vector<std::string> kept;
  for (const std::string& word : unsaved_) {
    try {
      vb::InsertWord(word, lists_.personal);
    } catch (const vb::Failure& failure) {
      std::cerr << "dictool: " << lists_.personal << ": " << Describe(failure) << "; "
                << vb::WordToUtf8(word) << " not saved\n";
      kept.push_back(word);
    }
  }
  if (kept.size() < unsaved_.size()) RemakeRankFile(lists_.personal);
  unsaved_ = std::move(kept);
  // Whatever the personal list now holds, a suggestion may offer.
  asked_.clear();
}

bool PipeAnswers::Accepted(const vb::WideString& word) const {
  if (accepted_.empty()) return false;
  // A word accepted in small letters is accepted capitalised too, as the lists' words are.
  return accepted_.count(word) != 0 || accepted_.count(Lowered(word, false)) != 0;
}

std::string PipeAnswers::Miss(const vb::WideString& word, size_t offset) {
  auto found = asked_.find(word);
  if (found == asked_.end()) {
    std::vector<std::string> words = OnList(lists_.main, [&] {
      return vb::RankedSuggestions(vb::WideToAnsi(word.data(), word.size()), paths_, suggestions_,
                                   vb::Env::Default());
    });
    for (std::string& w : words) w = encoding_.Encode(vb::AnsiToWide(w));
    found = asked_.emplace(word, std::move(words)).first;
  }
  const std::vector<std::string>& suggested = found->second;
  const std::string shown = encoding_.Encode(word);
  if (suggested.empty()) return "# " + shown + " " + std::to_string(offset);
  std::string answer =
      "& " + shown + " " + std::to_string(suggested.size()) + " " + std::to_string(offset) + ":";
  for (size_t i = 0; i < suggested.size(); ++i) answer += (i == 0 ? " " : ", ") + suggested[i];
  return answer;
}

}  // namespace dictool
