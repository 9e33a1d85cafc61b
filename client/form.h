// What identifies Probavel's window and its controls, for the program itself and for anything
// that drives it from outside (the tests' driver finds the window and the controls by these).
#pragma once

namespace probavel {

constexpr wchar_t kFormClass[] = L"ProbavelForm1";
constexpr wchar_t kFormCaption[] = L"Form1";
constexpr wchar_t kErrorCaption[] = L"Probavel";  // the caption of the run-time error box
constexpr int kAutotestId = 1;                    // the button cmdAutotest
constexpr int kResultId = 2;                      // the list box memoResult

}  // namespace probavel
