#include "encodings.h"

#include <cstdint>

#include "letter_case.h"
#include "utf8.h"

namespace vb {
namespace {

#include "encoding_tables.inc"

bool StartsWith(const std::string& bytes, const char* mark) {
  return bytes.compare(0, std::char_traits<char>::length(mark), mark) == 0;
}

const Table* FindTable(const std::string& lower_name) {
  for (const Table& table : kTables)
    if (lower_name == table.name) return &table;
  return nullptr;
}

char32_t FromTable(const Table& table, unsigned char byte) {
  return byte < 0x80 ? byte : table.upper[byte - 0x80];
}

bool IsSmallCyrillic(char32_t c) { return c >= 0x430 && c <= 0x45F; }
bool IsCapitalCyrillic(char32_t c) { return c >= 0x400 && c <= 0x42F; }

// The Cyrillic code page whose letters the upper-half bytes most look like: small letters count
// twice, capitals once, anything else against it; the first of the best in table order.
std::string LikelyCyrillic(const std::string& bytes) {
  static const char* const kCandidates[] = {"cp1251", "koi8-r", "cp866", "iso-8859-5",
                                            "mac-cyrillic"};
  std::string best;
  long best_score = 0;
  for (const char* name : kCandidates) {
    const Table& table = *FindTable(name);
    long score = 0;
    for (const char c : bytes) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (byte < 0x80) continue;
      const char32_t u = FromTable(table, byte);
      score += IsSmallCyrillic(u) ? 2 : IsCapitalCyrillic(u) ? 1 : -2;
    }
    if (best.empty() || score > best_score) best = name, best_score = score;
  }
  return best;
}

// True when most upper-half bytes stand next to another: the words of a Cyrillic text, not
// the accented letters of a Western one.
bool UpperHalfInRuns(const std::string& bytes) {
  size_t upper = 0, in_runs = 0;
  const auto high = [&](size_t i) { return static_cast<unsigned char>(bytes[i]) >= 0x80; };
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!high(i)) continue;
    ++upper;
    if ((i > 0 && high(i - 1)) || (i + 1 < bytes.size() && high(i + 1))) ++in_runs;
  }
  return in_runs * 2 >= upper;
}

void DecodeUtf16(const std::string& bytes, size_t from, bool little_endian, WideString* out,
                 std::vector<TextPlace>* invalid) {
  out->clear();
  out->reserve(bytes.size() / 2);
  size_t i = from;
  for (; i + 1 < bytes.size(); i += 2) {
    const unsigned lo = static_cast<unsigned char>(bytes[i + (little_endian ? 0 : 1)]);
    const unsigned hi = static_cast<unsigned char>(bytes[i + (little_endian ? 1 : 0)]);
    out->push_back(static_cast<OLECHAR>(hi << 8 | lo));
  }
  if (i < bytes.size()) {
    TextPlaces places(*out);
    TextPlace place{1, 1};
    places.Locate(out->size() + 1, &place.line, &place.column);
    invalid->push_back(place);
    out->push_back(0xFFFD);
  }
}

}  // namespace

std::string SniffEncoding(const std::string& bytes, bool* single_byte) {
  *single_byte = false;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return "utf-8";
  if (StartsWith(bytes, "\xFF\xFE")) return "utf-16le";
  if (StartsWith(bytes, "\xFE\xFF")) return "utf-16be";
  // A text without a zero byte (every UTF-8 one) is known after one quick search for it.
  if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes.find('\0') != std::string::npos) {
    size_t zeros[2] = {0, 0};
    for (size_t i = 0; i < bytes.size(); ++i) zeros[i % 2] += bytes[i] == '\0';
    const size_t pairs = bytes.size() / 2;
    for (int half = 0; half < 2; ++half) {
      if (zeros[half] >= 2 && zeros[half] * 32 >= pairs && zeros[1 - half] * 16 <= zeros[half])
        return half == 1 ? "utf-16le" : "utf-16be";
    }
  }
  // The first few thousand characters outside ASCII decide: a whole text would cost a second
  // pass over it for what its beginning tells as well.
  constexpr size_t kEnough = 4096;
  size_t faulty = 0, wide = 0;
  for (size_t i = 0; i < bytes.size() && faulty + wide < kEnough;) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = NextUtf8Char(bytes, &i);
    ++(c == kInvalidUtf8 ? faulty : wide);
  }
  if (faulty <= wide) return "utf-8";
  *single_byte = true;
  return UpperHalfInRuns(bytes) ? LikelyCyrillic(bytes) : "cp1252";
}

bool IsEncoding(const std::string& name) {
  const std::string lower = AsciiLower(name);
  return lower == "utf-8" || lower == "utf8" || IsUtf16(lower) || FindTable(lower) != nullptr;
}

bool IsUtf16(const std::string& name) {
  const std::string lower = AsciiLower(name);
  return lower == "utf-16" || lower == "utf-16le" || lower == "utf-16be";
}

bool DecodeText(const std::string& name, const std::string& bytes, WideString* out,
                std::vector<TextPlace>* invalid) {
  const std::string wanted = AsciiLower(name);
  if (wanted == "utf-8" || wanted == "utf8") {
    // The mark is rare: only then is the text copied without it.
    *out = StartsWith(bytes, "\xEF\xBB\xBF") ? DecodeUtf8Text(bytes.substr(3), invalid)
                                             : DecodeUtf8Text(bytes, invalid);
    return true;
  }
  if (IsUtf16(wanted)) {
    bool little_endian = wanted != "utf-16be";
    size_t from = 0;
    if (StartsWith(bytes, little_endian ? "\xFF\xFE" : "\xFE\xFF")) {
      from = 2;
    } else if (wanted == "utf-16" && StartsWith(bytes, "\xFE\xFF")) {
      little_endian = false;
      from = 2;
    }
    DecodeUtf16(bytes, from, little_endian, out, invalid);
    return true;
  }
  const Table* table = FindTable(wanted);
  if (table == nullptr) return false;
  out->clear();
  out->reserve(bytes.size());
  for (const char c : bytes)
    out->push_back(static_cast<OLECHAR>(FromTable(*table, static_cast<unsigned char>(c))));
  return true;
}

bool DecodeToUtf8(const std::string& name, const std::string& text, std::string* out) {
  const std::string wanted = AsciiLower(name);
  if (wanted == "utf-8" || wanted == "utf8") {
    *out = text;
    return true;
  }
  WideString wide;
  std::vector<TextPlace> invalid;
  if (!DecodeText(wanted, text, &wide, &invalid)) return false;
  *out = WideToUtf8(wide);
  return true;
}

std::vector<std::string> EncodingNames() {
  std::vector<std::string> names = {"utf-8", "utf-16le", "utf-16be", "utf-16"};
  for (const Table& table : kTables) names.push_back(table.name);
  return names;
}

}  // namespace vb
