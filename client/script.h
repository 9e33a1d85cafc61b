// The self-check script: one run creates its own spelling object, empties the listing and adds
// the script's 90 lines, one per check "OK: ..." or "Not OK: ...". Nothing is guarded: the first
// failed call raises AutomationError and ends the run there, the lines added so far kept.
#pragma once

#include <functional>
#include <string>

#include "automation_client.h"

namespace probavel {

constexpr wchar_t kProgId[] = L"Verbarium.Orthavel";

// Where the lines of a run go.
class Listing {
 public:
  virtual ~Listing() = default;
  virtual void Clear() = 0;
  // Raises AutomationError when the line cannot be added.
  virtual void Add(const std::wstring& line) = 0;
};

// The word lists of the folder `DictionaryFolder` (absolute, no trailing separator).
struct DictionaryPaths {
  explicit DictionaryPaths(const std::wstring& folder)
      : main(folder + L"\\main.dic"),
        cust(folder + L"\\cust.dic"),
        temp(folder + L"\\custtemp.dic") {}
  std::wstring main;
  std::wstring cust;
  std::wstring temp;
};

// Writes the custom, then the main word list's path to the object's two path properties.
void SetDictionaries(DispatchObject& object, const DictionaryPaths& paths);

// Makes the object a run works on; raises AutomationError when it cannot.
using ObjectFactory = std::function<DispatchObject()>;

// The spelling object from its ProgID.
DispatchObject CreateSpellCheck();

// One run of the script, start to end, on a new object from `create`.
void RunScript(const DictionaryPaths& paths, Listing& out,
               const ObjectFactory& create = CreateSpellCheck);

}  // namespace probavel
