// What the spelling object's tests share: a scratch folder of word lists written and read
// record by record, and the members called with automation values.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Orthavel.h"
#include "codepage.h"
#include "local_orthavel.h"
#include "resource.h"

namespace vbtest {

// A folder of its own under the system's temporary folder, removed with its files.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = std::filesystem::temp_directory_path() /
              ("vb-orthavel-" + std::to_string(stamp) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path folder_;
};

// Writes `words` as 25-byte records, in the order given.
inline void WriteList(const std::string& path, const std::vector<std::string>& words) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& word : words) {
    char record[25] = {};
    const size_t length = std::min<size_t>(word.size(), 24);
    record[0] = static_cast<char>(length);
    std::copy(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(length), record + 1);
    out.write(record, sizeof record);
  }
  ASSERT_TRUE(out.good()) << path;
}

// The words of the list at `path`, in file order; nothing for a missing file.
inline std::vector<std::string> ReadList(const std::string& path) {
  std::vector<std::string> words;
  std::ifstream in(path, std::ios::binary);
  char record[25];
  while (in.read(record, sizeof record))
    words.emplace_back(record + 1, std::min<size_t>(static_cast<unsigned char>(record[0]), 24));
  return words;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The numbers 1 to 10000 in decimal, in byte order.
inline std::vector<std::string> Numbers() {
  std::vector<std::string> words;
  for (int i = 1; i <= 10000; ++i) words.push_back(std::to_string(i));
  std::sort(words.begin(), words.end());
  return words;
}

// A BSTR of single-byte text; "" gives a null BSTR, the empty text of automation.
inline vb::UniqueBstr Bstr(const std::string& text) { return vb::UniqueBstr(vb::AnsiToBstr(text)); }
// A BSTR of UTF-16 code units.
inline vb::UniqueBstr Bstr(std::initializer_list<unsigned> units) {
  vb::WideString text;
  for (unsigned u : units) text.push_back(static_cast<OLECHAR>(u));
  return vb::UniqueBstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}

inline std::string Ansi(BSTR text) { return vb::BstrToAnsi(text); }

// The members called the way a late-bound caller calls them: omitted texts arrive as null
// BSTRs and omitted booleans take their defaults. Each call must return S_OK and a boolean
// result of -1 or 0.
class Caller {
 public:
  explicit Caller(TOrthavel& o) : o_(o) {}

  bool Check(const std::string& word, VARIANT_BOOL use_custom = VARIANT_TRUE,
             VARIANT_BOOL ignore = VARIANT_FALSE, const std::string& main = "",
             const std::vector<std::string>& custom = {}) {
    Args a(word, main, custom);
    VARIANT_BOOL value = 7;
    EXPECT_EQ(
        o_.CheckSpelling(a.word.get(), use_custom, ignore, a.main.get(), a.c(0), a.c(1), a.c(2),
                         a.c(3), a.c(4), a.c(5), a.c(6), a.c(7), a.c(8), a.c(9), &value),
        S_OK);
    return Bool(value);
  }

  std::string Suggest(const std::string& word, VARIANT_BOOL use_custom = VARIANT_TRUE,
                      VARIANT_BOOL ignore = VARIANT_FALSE, const std::string& main = "",
                      const std::vector<std::string>& custom = {}) {
    Args a(word, main, custom);
    vb::UniqueBstr value;
    EXPECT_EQ(o_.GetSpellingSuggestions(a.word.get(), use_custom, ignore, a.main.get(), a.c(0),
                                        a.c(1), a.c(2), a.c(3), a.c(4), a.c(5), a.c(6), a.c(7),
                                        a.c(8), a.c(9), value.put()),
              S_OK);
    if (value) {
      EXPECT_GT(SysStringLen(value.get()), 0u) << "an empty result is a null BSTR";
    }
    return Ansi(value.get());
  }

  bool Add(const std::string& word, const std::string& path = "") {
    vb::UniqueBstr w = Bstr(word), p = Bstr(path);
    VARIANT_BOOL value = 7;
    EXPECT_EQ(o_.AddWordToCustDictionary(w.get(), p.get(), &value), S_OK);
    return Bool(value);
  }

  bool Delete(const std::string& word, VARIANT_BOOL from_custom = VARIANT_TRUE,
              VARIANT_BOOL ignore = VARIANT_FALSE, const std::string& main = "",
              const std::string& custom = "") {
    vb::UniqueBstr w = Bstr(word), m = Bstr(main), c = Bstr(custom);
    VARIANT_BOOL value = 7;
    EXPECT_EQ(o_.DeleteWordFromDictionary(w.get(), from_custom, ignore, m.get(), c.get(), &value),
              S_OK);
    return Bool(value);
  }

  bool Glue(const std::string& custom = "", const std::string& main = "") {
    vb::UniqueBstr c = Bstr(custom), m = Bstr(main);
    VARIANT_BOOL value = 7;
    EXPECT_EQ(o_.GlueDictionaries(c.get(), m.get(), &value), S_OK);
    return Bool(value);
  }

  void SetPaths(const std::string& main, const std::string& custom) {
    vb::UniqueBstr m = Bstr(main), c = Bstr(custom);
    EXPECT_EQ(o_.put_MainDictionary(m.get()), S_OK);
    EXPECT_EQ(o_.put_CustomDictionary(c.get()), S_OK);
  }

 private:
  struct Args {
    Args(const std::string& w, const std::string& m, const std::vector<std::string>& custom)
        : word(Bstr(w)), main(Bstr(m)) {
      for (size_t i = 0; i < custom.size() && i < 10; ++i) slots[i] = Bstr(custom[i]);
    }
    BSTR c(int i) const { return slots[i].get(); }
    vb::UniqueBstr word, main;
    vb::UniqueBstr slots[10];
  };

  static bool Bool(VARIANT_BOOL value) {
    EXPECT_TRUE(value == VARIANT_TRUE || value == VARIANT_FALSE) << "result " << value;
    return value != 0;
  }

  TOrthavel& o_;
};

}  // namespace vbtest
