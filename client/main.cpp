// Probavel: the self-check window program. The window Form1 holds the button cmdAutotest, which
// runs the self-check script against the spelling object, and the list memoResult, which shows
// its lines. The word lists live in one folder:
//
//   Probavel.exe [/dictionaries:<folder>]     (also --dictionaries=<folder>)
//
// by default the folder "Dictionaries" beside the program. A failed call shows the error box
// with the error's number and description, and then the program ends (exit code 1).
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "automation_client.h"
#include "boundary.h"
#include "codepage.h"
#include "form.h"
#include "script.h"

namespace probavel {
namespace {

// The folder of the word lists: the switch's value or "Dictionaries" beside the program, made
// absolute, without a trailing separator.
std::wstring DictionaryFolder() {
  std::wstring folder;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv != nullptr && i < argc; ++i) {
    for (const wchar_t* prefix : {L"/dictionaries:", L"--dictionaries="}) {
      const size_t n = std::wcslen(prefix);
      if (_wcsnicmp(argv[i], prefix, n) == 0) folder = argv[i] + n;
    }
  }
  if (argv != nullptr) LocalFree(argv);
  if (folder.empty()) {
    wchar_t exe[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    folder.assign(exe, n);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    folder += L"Dictionaries";
  }
  const DWORD size = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
  if (size != 0) {
    std::wstring full(size, L'\0');
    const DWORD n = GetFullPathNameW(folder.c_str(), size, &full[0], nullptr);
    if (n != 0 && n < size) folder.assign(full.c_str(), n);
  }
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder;
}

// The lines go to the list box.
class ListBoxListing : public Listing {
 public:
  explicit ListBoxListing(HWND list) : list_(list) {}
  void Clear() override { SendMessageW(list_, LB_RESETCONTENT, 0, 0); }
  void Add(const std::wstring& line) override {
    const LRESULT at = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    if (at == LB_ERR || at == LB_ERRSPACE) CheckHr(E_OUTOFMEMORY);
  }

 private:
  HWND list_;
};

struct Form {
  HWND window = nullptr;
  HWND autotest = nullptr;
  HWND result = nullptr;
  DictionaryPaths paths{L""};
  DispatchObject form_spell_check;  // FormSpellCheck: from the load to the unload
  int exit_code = 0;
};
Form* g_form = nullptr;

// The standard error box: the error's number (decimal and hexadecimal) and description.
void ShowError(HWND owner, const AutomationError& error) {
  wchar_t number[64];
  std::swprintf(number, 64, L"%ld (%08lx)", static_cast<long>(error.number),
                static_cast<unsigned long>(error.number));
  const std::wstring text =
      std::wstring(L"Ошибка выполнения '") + number + L"':\n\n" + error.description;
  MessageBoxW(owner, text.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
}

// The outcome of a failed handler: the error box for what it raised. An AutomationError shows
// its own number and description, exhausted memory E_OUTOFMEMORY "Out of memory", any other
// failure E_UNEXPECTED with its message ("Catastrophic failure", the system's text for it,
// when it has none).
struct ShowErrorIn {
  HWND owner;
  HRESULT operator()(const vb::Caught& caught) const {
    try {
      throw;
    } catch (const AutomationError& error) {
      ShowError(owner, error);
    } catch (...) {
      ShowError(owner, AutomationError{caught.code, caught.message
                                                        ? vb::AnsiToWide(caught.message)
                                                        : std::wstring(L"Catastrophic failure")});
    }
    return E_FAIL;
  }
};

HWND MakeControl(HWND parent, const wchar_t* kind, const wchar_t* caption, DWORD style, int id,
                 int x, int y, int width, int height) {
  HWND control = CreateWindowExW(0, kind, caption, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
  return control;
}

// Load: the controls, then FormSpellCheck with its two path properties. False ends the program
// before the window is shown.
bool OnLoad(Form& form) {
  form.autotest = MakeControl(form.window, L"BUTTON", L"Автотест", BS_PUSHBUTTON | WS_TABSTOP,
                              kAutotestId, 2, 4, 551, 25);
  form.result = MakeControl(form.window, L"LISTBOX", nullptr,
                            WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT, kResultId,
                            4, 34, 547, 446);
  if (form.autotest == nullptr || form.result == nullptr) return false;
  const HRESULT loaded = vb::Guarded(
      [&] {
        form.form_spell_check = CreateSpellCheck();
        SetDictionaries(form.form_spell_check, form.paths);
      },
      ShowErrorIn{nullptr});
  return SUCCEEDED(loaded);
}

void OnAutotestClick(Form& form) {
  ListBoxListing listing(form.result);
  if (FAILED(vb::Guarded([&] { RunScript(form.paths, listing); }, ShowErrorIn{form.window}))) {
    form.exit_code = 1;
    DestroyWindow(form.window);
  }
}

void OnUnload(Form& form) { form.form_spell_check.Release(); }

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Form& form = *g_form;
  switch (message) {
    case WM_CREATE:
      form.window = window;
      return OnLoad(form) ? 0 : -1;
    case WM_COMMAND:
      if (LOWORD(wparam) == kAutotestId && HIWORD(wparam) == BN_CLICKED) {
        OnAutotestClick(form);
        return 0;
      }
      break;
    case WM_DESTROY:
      OnUnload(form);
      PostQuitMessage(form.exit_code);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int Run(HINSTANCE instance, int show) {
  Form form;
  form.paths = DictionaryPaths(DictionaryFolder());
  g_form = &form;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  if (RegisterClassExW(&wc) == 0) return 1;

  // A client area of 557 x 488 pixels; nothing follows a change of the window's size.
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, 557, 488};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExW(0, kFormClass, kFormCaption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) return 1;  // the load failed; its error was shown
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  g_form = nullptr;
  return static_cast<int>(msg.wParam);
}

}  // namespace
}  // namespace probavel

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const int code = probavel::Run(instance, show);
  CoUninitialize();
  return code;
}
