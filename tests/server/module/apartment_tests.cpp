// The registered server used from many apartments at once: threads of the multi-threaded
// apartment and single-threaded apartments of their own each create the object and add and
// look up words in one shared list, early-bound through IOrthavel and late-bound by name. The
// class has no threading model, so its objects live in the main apartment (this test's) and
// every other apartment talks to them through proxies of the registered type library.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "com_test.h"
#include "utf16_text.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

constexpr int kThreadsPerKind = 8;
constexpr int kWordsPerBinding = 4;

// What one worker thread met; checked on the test's thread.
struct Outcome {
  HRESULT created = E_PENDING;
  int added = 0;          // words reported added
  int found = 0;          // of its own words, found both early- and late-bound afterwards
  HRESULT failed = S_OK;  // the first failed call, if any
  // The first failure that came with error information (its source and message), else the
  // first failure: so that a failure in this many-apartment setting says what it was.
  std::string failure;
  bool explained = false;
};

std::wstring WordOf(int thread, wchar_t binding, int k) {
  return L"t" + std::to_wstring(thread) + binding + std::to_wstring(k);
}

void Note(Outcome* outcome, HRESULT hr, const char* call, const std::wstring& source,
          const std::wstring& description) {
  if (SUCCEEDED(hr)) return;
  if (SUCCEEDED(outcome->failed)) outcome->failed = hr;
  const bool explained = !source.empty() || !description.empty();
  if (outcome->explained || (!outcome->failure.empty() && !explained)) return;
  const auto utf8 = [](const std::wstring& wide) {
    return test::Utf8(std::u16string(wide.begin(), wide.end()));
  };
  outcome->failure = std::string(call) + ": " +
                     (explained ? utf8(source) + ": " + utf8(description)
                                : std::string("no error information came with it"));
  outcome->explained = explained;
}

// An early-bound call: its error information is the thread's.
void Note(Outcome* outcome, HRESULT hr, const char* call) {
  if (SUCCEEDED(hr)) return;
  ComPtr<IErrorInfo> info;
  std::wstring source, description;
  if (GetErrorInfo(0, info.put()) == S_OK && info) {
    UniqueBstr text;
    if (SUCCEEDED(info->GetSource(text.put()))) source = Text(text.get());
    UniqueBstr said;
    if (SUCCEEDED(info->GetDescription(said.put()))) description = Text(said.get());
  }
  Note(outcome, hr, call, source, description);
}

// A late-bound call: its exception information came back with it.
void Note(Outcome* outcome, const Call& call, const char* name) {
  Note(outcome, call.hr, name, call.source, call.description);
}

// One worker: joins `model`, creates the object asking for IOrthavel, adds its words (half
// early-, half late-bound) to `list` and looks every one of them up both ways.
void Work(int thread, DWORD model, const std::wstring& list, Outcome* outcome) {
  if (FAILED(CoInitializeEx(nullptr, model))) return;
  {
    ComPtr<IOrthavel> early;
    outcome->created = CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IOrthavel, early.put_void());
    ComPtr<IDispatch> late;
    if (SUCCEEDED(outcome->created))
      outcome->created = early->QueryInterface(IID_IDispatch, late.put_void());
    if (SUCCEEDED(outcome->created)) {
      UniqueBstr path = Bstr(list.c_str());
      for (int k = 0; k < kWordsPerBinding; ++k) {
        UniqueBstr word = Bstr(WordOf(thread, L'e', k).c_str());
        VARIANT_BOOL added = 0;
        Note(outcome, early->AddWordToCustDictionary(word.get(), path.get(), &added),
             "early-bound AddWordToCustDictionary");
        outcome->added += added == VARIANT_TRUE;
        Call call = InvokeByName(late.get(), L"AddWordToCustDictionary",
                                 {TextArg(WordOf(thread, L'l', k).c_str()), TextArg(list.c_str())});
        Note(outcome, call, "late-bound AddWordToCustDictionary");
        outcome->added += call.hr == S_OK && call.result.get().boolVal == VARIANT_TRUE;
      }
      for (wchar_t binding : {L'e', L'l'}) {
        for (int k = 0; k < kWordsPerBinding; ++k) {
          const std::wstring text = WordOf(thread, binding, k);
          UniqueBstr word = Bstr(text.c_str());
          VARIANT_BOOL early_found = 0;
          Note(outcome,
               early->CheckSpelling(word.get(), VARIANT_FALSE, VARIANT_FALSE, path.get(), nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, &early_found),
               "early-bound CheckSpelling");
          Call late_found = InvokeByName(
              late.get(), L"CheckSpelling",
              {TextArg(text.c_str()), BoolArg(false), BoolArg(false), TextArg(list.c_str())});
          Note(outcome, late_found, "late-bound CheckSpelling");
          outcome->found += early_found == VARIANT_TRUE && late_found.hr == S_OK &&
                            late_found.result.get().boolVal == VARIANT_TRUE;
        }
      }
    }
  }
  CoUninitialize();
}

class ApartmentTest : public ComTest {};

TEST_F(ApartmentTest, EveryApartmentGetsAWorkingObjectBothWays) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring list =
      std::wstring(temp) + L"vbapartments" + std::to_wstring(GetCurrentProcessId()) + L".dic";
  DeleteFileW(list.c_str());

  const int count = 2 * kThreadsPerKind;
  std::vector<Outcome> outcomes(count);
  std::atomic<int> running{count};
  UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(done);
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    const DWORD model = i % 2 ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    threads.emplace_back([&, i, model] {
      Work(i, model, list, &outcomes[i]);
      if (--running == 0) SetEvent(done.get());
    });
  }
  // The objects live here: this apartment serves their calls while it waits.
  HANDLE handles[] = {done.get()};
  DWORD index = 0;
  const HRESULT waited = CoWaitForMultipleHandles(0, 120000, 1, handles, &index);
  if (FAILED(waited)) std::abort();  // a worker hangs: joining would too
  for (std::thread& thread : threads) thread.join();

  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "thread " << i << (i % 2 ? " STA" : " MTA"));
    EXPECT_EQ(outcomes[i].created, S_OK);
    EXPECT_EQ(outcomes[i].failed, S_OK) << outcomes[i].failure;
    EXPECT_EQ(outcomes[i].added, 2 * kWordsPerBinding);
    EXPECT_EQ(outcomes[i].found, 2 * kWordsPerBinding);
  }

  // Every word of every thread is in the one list.
  ComPtr<IOrthavel> here;
  ASSERT_EQ(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel,
                             here.put_void()),
            S_OK);
  UniqueBstr path = Bstr(list.c_str());
  int present = 0;
  for (int i = 0; i < count; ++i) {
    for (wchar_t binding : {L'e', L'l'}) {
      for (int k = 0; k < kWordsPerBinding; ++k) {
        UniqueBstr word = Bstr(WordOf(i, binding, k).c_str());
        VARIANT_BOOL found = 0;
        ASSERT_EQ(here->CheckSpelling(word.get(), VARIANT_FALSE, VARIANT_FALSE, path.get(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, &found),
                  S_OK);
        present += found == VARIANT_TRUE;
      }
    }
  }
  EXPECT_EQ(present, count * 2 * kWordsPerBinding);
  DeleteFileW(list.c_str());
}

}  // namespace
}  // namespace vb
