// Drives Probavel's window from another process, as a user would, and prints what it shows.
//
//   driver click     waits for Form1, presses cmdAutotest, prints memoResult's lines (UTF-8)
//   driver press     waits for Form1 and presses cmdAutotest without waiting for the run
//   driver lines     prints memoResult's lines as they are
//   driver close     closes Form1 and waits until it is gone
//   driver errorbox  waits for Probavel's error box, prints its text and presses its OK button
//                    (with --keep it leaves the box up)
//   driver layout    prints Form1's caption and client size, and each control's caption, place
//                    and size in the client area (and the list's kind)
//
// Every wait ends after --timeout=<seconds> (default 60). Exit codes: 0 done, 1 nothing found
// in time, 2 wrong usage, 3 the click did not come back in time (an error box, if one is up,
// is printed to standard error).
#include <windows.h>
// after windows.h
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "form.h"

namespace {

using probavel::kAutotestId;
using probavel::kErrorCaption;
using probavel::kFormCaption;
using probavel::kFormClass;
using probavel::kResultId;

DWORD g_timeout_ms = 60000;

void PrintUtf8(FILE* out, const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n,
                        nullptr, nullptr);
  bytes += '\n';
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

template <class Find>
HWND WaitFor(Find find) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = find()) return found;
    if (GetTickCount() - start > g_timeout_ms) return nullptr;
    Sleep(50);
  }
}

HWND FindForm() {
  HWND form = FindWindowW(kFormClass, kFormCaption);
  return form != nullptr && IsWindowVisible(form) ? form : nullptr;
}
HWND FindErrorBox() { return FindWindowW(L"#32770", kErrorCaption); }

bool Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  DWORD_PTR value = 0;
  if (SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, g_timeout_ms, &value) == 0)
    return false;
  if (result != nullptr) *result = static_cast<LRESULT>(value);
  return true;
}

std::wstring WindowText(HWND window) {
  wchar_t buf[4096] = {};
  DWORD_PTR n = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf), SMTO_NORMAL,
                      g_timeout_ms, &n);
  return std::wstring(buf, n);
}

// The message of an error box: the text of its static control(s) other than the icon.
std::wstring ErrorBoxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (_wcsicmp(kind, L"Static") != 0) continue;
    const std::wstring part = WindowText(child);
    if (!part.empty()) text += (text.empty() ? L"" : L"\n") + part;
  }
  return text;
}

bool FindControls(HWND* form, HWND* button, HWND* list) {
  *form = WaitFor(FindForm);
  if (*form == nullptr) {
    std::fprintf(stderr, "driver: no window Form1\n");
    return false;
  }
  *button = GetDlgItem(*form, kAutotestId);
  *list = GetDlgItem(*form, kResultId);
  if (*button == nullptr || *list == nullptr) {
    std::fprintf(stderr, "driver: Form1 has no cmdAutotest or memoResult\n");
    return false;
  }
  return true;
}

int PrintLines(HWND list) {
  LRESULT count = 0;
  if (!Send(list, LB_GETCOUNT, 0, 0, &count) || count == LB_ERR) return 1;
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT length = 0;
    if (!Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, &length) || length == LB_ERR)
      return 1;
    std::wstring line(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = 0;
    if (!Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&line[0]), &got) ||
        got == LB_ERR)
      return 1;
    line.resize(static_cast<size_t>(got));
    PrintUtf8(stdout, line);
  }
  return 0;
}

int Click() {
  HWND form, button, list;
  if (!FindControls(&form, &button, &list)) return 1;
  if (!Send(button, BM_CLICK, 0, 0, nullptr)) {
    std::fprintf(stderr, "driver: the click did not come back in time\n");
    if (HWND box = FindErrorBox()) PrintUtf8(stderr, ErrorBoxText(box));
    return 3;
  }
  return PrintLines(list);
}

int Press() {
  HWND form, button, list;
  if (!FindControls(&form, &button, &list)) return 1;
  return PostMessageW(button, BM_CLICK, 0, 0) ? 0 : 1;
}

int Lines() {
  HWND form, button, list;
  if (!FindControls(&form, &button, &list)) return 1;
  return PrintLines(list);
}

std::wstring Placement(HWND form, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " +
         std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
}

int Layout() {
  HWND form = WaitFor(FindForm);
  if (form == nullptr) return 1;
  HWND button = GetDlgItem(form, kAutotestId);
  HWND list = GetDlgItem(form, kResultId);
  if (button == nullptr || list == nullptr) return 1;
  RECT client;
  GetClientRect(form, &client);
  PrintUtf8(stdout, WindowText(form) + L" " + std::to_wstring(client.right) + L"x" +
                        std::to_wstring(client.bottom));
  PrintUtf8(stdout, L"cmdAutotest " + Placement(form, button) + L" " + WindowText(button));
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  std::wstring kind;
  kind += (style & LBS_SORT) ? L" sorted" : L" unsorted";
  kind += (style & LBS_MULTICOLUMN) ? L" multi-column" : L" one-column";
  if (style & LBS_NOINTEGRALHEIGHT) kind += L" no-integral-height";
  PrintUtf8(stdout, L"memoResult " + Placement(form, list) + kind);
  return 0;
}

int Close() {
  HWND form = WaitFor(FindForm);
  if (form == nullptr) return 1;
  PostMessageW(form, WM_CLOSE, 0, 0);
  return WaitFor([&] { return IsWindow(form) ? nullptr : GetDesktopWindow(); }) ? 0 : 1;
}

int ErrorBox(bool keep) {
  HWND box = WaitFor(FindErrorBox);
  if (box == nullptr) {
    std::fprintf(stderr, "driver: no error box\n");
    return 1;
  }
  PrintUtf8(stdout, ErrorBoxText(box));
  if (keep) return 0;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::wstring command;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg.rfind(L"--timeout=", 0) == 0)
      g_timeout_ms = static_cast<DWORD>(std::wcstoul(arg.c_str() + 10, nullptr, 10) * 1000);
    else if (arg == L"--keep")
      keep = true;
    else
      command = arg;
  }
  if (command == L"click") return Click();
  if (command == L"close") return Close();
  if (command == L"press") return Press();
  if (command == L"lines") return Lines();
  if (command == L"errorbox") return ErrorBox(keep);
  if (command == L"layout") return Layout();
  std::fprintf(
      stderr,
      "usage: driver click|press|lines|close|errorbox|layout [--timeout=<seconds>] [--keep]\n");
  return 2;
}
