// Single-byte text in the system's ANSI code page, and its conversion to and from UTF-16.
// Windows: the system's own conversion (CP_ACP, never a best-fit look-alike). Other hosts: a
// complete code page 1251 table of our own, with '?' as the default character for what the code
// page cannot represent. Its casing is letter_case.h's.
#pragma once

#include <cstddef>
#include <string>

#include "automation.h"

namespace vb {

using WideString = std::basic_string<OLECHAR>;

// UTF-16 (length units, embedded zeros included) to single-byte text; characters the code page
// cannot represent become its default character. A null pointer or length 0 gives "".
std::string WideToAnsi(const OLECHAR* text, size_t length);
// The whole BSTR by its stored length; a null BSTR gives "".
std::string BstrToAnsi(BSTR text);
// Single-byte text to UTF-16.
WideString AnsiToWide(const std::string& text);
// A new BSTR holding `text` in UTF-16; "" gives a null BSTR. Throws std::bad_alloc when the
// allocation fails.
BSTR AnsiToBstr(const std::string& text);

}  // namespace vb
