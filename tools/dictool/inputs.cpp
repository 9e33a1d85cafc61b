// What every command checks of its inputs before it reads them: a list's shape, a text's
// encoding.
#include <algorithm>

#include "cli.h"
#include "encodings.h"
#include "list_probe.h"

namespace dictool {

vb::Status RequireList(const std::string& path, vb::Env& env) {
  std::string fault;
  const vb::Status s = vb::ProbeList(env, path, &fault);
  if (!fault.empty()) throw ToolError(path + ": not a word list (" + fault + ")");
  return s;
}

std::string InputEncoding(const std::string& name, const std::string& bytes,
                          const std::string& named, const std::string& consequence) {
  bool single_byte = false;
  const std::string encoding = named.empty() ? vb::SniffEncoding(bytes, &single_byte) : named;
  const size_t zero = vb::IsUtf16(encoding) ? std::string::npos : bytes.find('\0');
  if (zero != std::string::npos) {
    const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(zero), '\n');
    throw ToolError(name + ": not text (a zero byte on line " + std::to_string(line + 1) + ")" +
                    consequence);
  }
  if (single_byte)
    throw ToolError(name + ": not UTF-8: looks like " + encoding + "; give --encoding " + encoding +
                    consequence);
  return encoding;
}

}  // namespace dictool
