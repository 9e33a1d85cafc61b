// What the spelling object's tests share: the members called with automation values (the word
// lists are made and read with the helpers of scratch.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage.h"
#include "orthavel.h"
#include VB_LOCAL_ORTHAVEL
#include "resource.h"
#include "scratch.h"

namespace vb::test {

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

}  // namespace vb::test
