#include "encodings.h"

#include <cstdint>

#include "letter_case.h"
#include "utf8.h"

namespace vb {
namespace {

#include "encoding_tables.inc"

}  // namespace

bool DecodeToUtf8(const std::string& name, const std::string& text, std::string* out) {
  const std::string wanted = AsciiLower(name);
  if (wanted == "utf-8" || wanted == "utf8") {
    *out = text;
    return true;
  }
  for (const Table& table : kTables) {
    if (wanted != table.name) continue;
    WideString wide;
    wide.reserve(text.size());
    for (char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      wide.push_back(static_cast<OLECHAR>(byte < 0x80 ? byte : table.upper[byte - 0x80]));
    }
    *out = WideToUtf8(wide);
    return true;
  }
  return false;
}

std::vector<std::string> EncodingNames() {
  std::vector<std::string> names = {"utf-8"};
  for (const Table& table : kTables) names.push_back(table.name);
  return names;
}

}  // namespace vb
