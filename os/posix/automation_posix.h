// The few automation types and calls the spelling object uses, for hosts without an automation
// runtime. Strings are length-prefixed UTF-16 with the allocation rules of the real thing: the
// pointer addresses the first character, the byte length is stored just before it, a zero
// character follows the last one, and a null pointer is the empty string.
#pragma once

#include <cstdint>

#define STDMETHODCALLTYPE

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;
// A text literal of OLECHARs.
#define OLESTR(text) u##text
using VARIANT_BOOL = std::int16_t;
using LONG = std::int32_t;
// Only named, as the type of a result that the second interface's members fill in.
struct tagVARIANT;
using VARIANT = tagVARIANT;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// Interfaces exist here only as the bases the spelling object's interface names.
struct IUnknown {
  virtual ~IUnknown() = default;
};
struct IDispatch : IUnknown {};

// A new string holding `length` characters copied from `text` (or zeros when text is null);
// null when memory is exhausted.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// A new string copied from the zero-terminated `text`; null for a null text.
BSTR SysAllocString(const OLECHAR* text);
// Frees a string; a null pointer is ignored.
void SysFreeString(BSTR text);
// The number of characters, embedded zeros included; 0 for null.
UINT SysStringLen(BSTR text);
