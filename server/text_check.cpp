#include "text_check.h"

#include <algorithm>
#include <unordered_map>

#include "custom_slots.h"
#include "letter_case.h"
#include "record.h"
#include "word_batch.h"

namespace vb {
namespace {

bool DigitsOnly(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What one word (or one part of a hyphenated word) needs to count as found: nothing, or one of
// its forms held by a list.
struct Term {
  bool always = false;
  std::vector<size_t> forms;  // indices into Forms::text
};

// Every form the text asks about, each once.
class Forms {
 public:
  size_t Add(const std::string& form) {
    const auto it = index_.emplace(form, text.size());
    if (it.second) text.push_back(form);
    return it.first->second;
  }
  std::vector<std::string> text;

 private:
  std::unordered_map<std::string, size_t> index_;
};

// The term of a word without a hyphen: the forms that CheckSpelling looks for, and for a word
// in capitals its forms in small letters and with the first letter alone capital.
Term MakeTerm(const std::string& word, Forms* forms) {
  Term term;
  if (DigitsOnly(word)) {
    term.always = true;
    return term;
  }
  if (word.size() > static_cast<size_t>(kMaxWordLength)) return term;
  std::vector<std::string> wanted = {word};
  if (AllCapitals(word)) {
    const std::string small = SystemLowerText(word);
    std::string first = small;
    for (size_t i = 0; i < word.size(); ++i) {
      if (IsCapital(static_cast<unsigned char>(word[i]))) {
        first[i] = word[i];
        break;
      }
    }
    wanted.push_back(small);
    wanted.push_back(first);
  }
  // ListsHold's capital rule, for each form.
  for (size_t i = 0, n = wanted.size(); i < n; ++i)
    if (StartsWithCapital(wanted[i])) wanted.push_back(LowercaseFirst(wanted[i]));
  for (const std::string& form : wanted) term.forms.push_back(forms->Add(form));
  std::sort(term.forms.begin(), term.forms.end());
  term.forms.erase(std::unique(term.forms.begin(), term.forms.end()), term.forms.end());
  return term;
}

// A distinct word of the text: found as a whole, or (hyphenated) through all of its parts.
struct Entry {
  Term whole;
  std::vector<Term> parts;
  bool found = false;
};

// `word` in its look-up form; `written`, when not empty, the word as it stands in the text,
// whose forms count for the whole word as well.
Entry MakeEntry(const std::string& word, const std::string& written, Forms* forms) {
  Entry entry;
  entry.whole = MakeTerm(word, forms);
  if (!written.empty()) {
    const Term as_written = MakeTerm(written, forms);
    entry.whole.always = entry.whole.always || as_written.always;
    entry.whole.forms.insert(entry.whole.forms.end(), as_written.forms.begin(),
                             as_written.forms.end());
  }
  if (word.find('-') == std::string::npos) return entry;
  for (size_t start = 0;;) {
    const size_t end = word.find('-', start);
    entry.parts.push_back(MakeTerm(word.substr(start, end - start), forms));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return entry;
}

bool Holds(const Term& term, const std::vector<bool>& held) {
  return term.always ||
         std::any_of(term.forms.begin(), term.forms.end(), [&](size_t f) { return held[f]; });
}

bool Found(const Entry& entry, const std::vector<bool>& held) {
  if (Holds(entry.whole, held)) return true;
  return !entry.parts.empty() && std::all_of(entry.parts.begin(), entry.parts.end(),
                                             [&](const Term& part) { return Holds(part, held); });
}

}  // namespace

std::vector<TextMiss> CheckText(const OLECHAR* text, size_t length, const std::string& main,
                                const std::vector<std::string>& customs, bool ignore_case,
                                Env& env) {
  const std::vector<TextSpan> spans = SplitTextWords(text, length);
  Forms forms;
  // One entry for each distinct word of the text, none for one the code page cannot represent.
  std::vector<Entry> entries;
  std::unordered_map<WideString, size_t> entry_of_word;
  std::unordered_map<std::string, size_t> entry_of_ansi;
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> of_span(spans.size(), kNone);
  for (size_t i = 0; i < spans.size(); ++i) {
    WideString word(text + spans[i].start - 1, spans[i].length);
    auto known = entry_of_word.find(word);
    if (known == entry_of_word.end()) {
      const WideString form = LookupForm(word);
      const std::string ansi = WideToAnsi(form.data(), form.size());
      // The word as written, too, when the code page holds it exactly ("don’t" beside
      // "don't"): what CheckSpelling looks up.
      std::string written;
      if (form != word) {
        written = WideToAnsi(word.data(), word.size());
        if (AnsiToWide(written) != word) written.clear();
      }
      size_t entry = kNone;
      if (AnsiToWide(ansi) == form) {
        const auto made = entry_of_ansi.emplace(ansi + '\0' + written, entries.size());
        if (made.second) entries.push_back(MakeEntry(ansi, written, &forms));
        entry = made.first->second;
      }
      known = entry_of_word.emplace(std::move(word), entry).first;
    }
    of_span[i] = known->second;
  }

  const std::vector<std::string> lists = ConsultedLists(main, customs, SlotEnd::kShortSlot);
  std::vector<bool> held(forms.text.size(), false);
  for (Entry& entry : entries) entry.found = Found(entry, held);
  for (const std::string& path : lists) {
    // The forms still in question: those of the words not found yet, in byte order.
    std::vector<bool> wanted(forms.text.size(), false);
    std::vector<size_t> asked;
    const auto want = [&](const Term& term) {
      for (const size_t f : term.forms)
        if (!held[f] && !wanted[f]) wanted[f] = true, asked.push_back(f);
    };
    for (const Entry& entry : entries) {
      if (entry.found) continue;
      want(entry.whole);
      for (const Term& part : entry.parts) want(part);
    }
    if (asked.empty()) break;
    std::sort(asked.begin(), asked.end(),
              [&](size_t a, size_t b) { return SortsBefore(forms.text[a], forms.text[b]); });
    std::vector<std::string> words;
    words.reserve(asked.size());
    for (const size_t f : asked) words.push_back(forms.text[f]);
    const std::vector<bool> found = FindWords(words, path, ignore_case, env);
    for (size_t k = 0; k < asked.size(); ++k)
      if (found[k]) held[asked[k]] = true;
    for (Entry& entry : entries)
      if (!entry.found) entry.found = Found(entry, held);
  }

  std::vector<TextMiss> misses;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (of_span[i] != kNone && entries[of_span[i]].found) continue;
    const OLECHAR* word = text + spans[i].start - 1;
    misses.push_back(TextMiss{WideString(word, spans[i].length), spans[i].start, spans[i].length});
  }
  return misses;
}

}  // namespace vb
