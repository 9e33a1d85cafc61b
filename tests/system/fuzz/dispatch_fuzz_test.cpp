// Random late-bound calls to every DISPID of both classes of the real Lexivox.dll, and of the
// objects the second class's CheckText hands out: random argument counts and types (by
// reference, arrays, null and huge texts), named arguments, flags and missing out-pointers. Every
// call must come back (no fault, no hang), and a call that fails or answers false must leave every
// file of the fuzzer's folder as it was. Each call is drawn from the seed and its own number and
// starts from the same folder and object state, so one call can be replayed alone (--seed, --first,
// --calls=1).
#include "dispatch_fuzz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "com_test.h"
#include "dispatch_args.h"
#include "env.h"
#include "scratch.h"
#include "verbarium_tlb.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// The fuzzer's folder: a main and a custom list, a subfolder, and the paths and words that
// calls draw on. Relative paths of the calls resolve here (it is the current folder).
class World {
 public:
  World() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    dir_ = fs::path(temp) / (L"vbfuzz" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                             std::to_wstring(GetTickCount()));
    fs::create_directories(dir_ / L"dir");
    std::vector<std::string> main = test::NumberWords(1, 200);
    for (const char* word : {"aaaAA", "apple", "Zebra", "\xE0\xE1\xE2", "\xC0\xE1\xE2"})
      main.push_back(word);
    std::sort(main.begin(), main.end());
    Write(L"main.dic", test::RecordBytes(main));
    Write(L"cust.dic", test::RecordBytes({"8855336688", "custom", "vvvVV"}));
    pristine_ = Snapshot();
    SetCurrentDirectoryW(dir_.c_str());

    const std::wstring d = dir_.wstring() + L"\\";
    pool_.paths = {d + L"main.dic", d + L"cust.dic",
                   d + L"new.dic",  dir_.wstring(),
                   d + L"dir",      d + L"nowhere\\x.dic",
                   L"main.dic",     L"cust.dic",
                   L"new2.dic",     d + std::wstring(300, L'a') + L".dic"};
    pool_.words = {L"1",
                   L"12",
                   L"123",
                   L"1234",
                   L"200",
                   L"201",
                   L"aaaAA",
                   L"aaaAa",
                   L"AaaAA",
                   L"apple",
                   L"Apple",
                   L"Zebra",
                   L"zebra",
                   L"8855336688",
                   L"vvvVV",
                   L"vvvVv",
                   L"custom",
                   L"\u0430\u0431\u0432",
                   L"\u0410\u0431\u0432",
                   std::wstring(30, L'k')};
  }
  ~World() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  const TextPool& pool() const { return pool_; }
  std::wstring Path(const wchar_t* name) const { return (dir_ / name).wstring(); }

  // Every file under the folder (relative name, content) and every subfolder (name, "/"), but
  // for the writers' lock files, which a change that fails may have made (they stay, empty).
  using State = std::map<std::wstring, std::string>;
  State Snapshot() const {
    State state;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::wstring name = fs::relative(entry.path(), dir_).wstring();
      if (entry.path().filename() == kUpdateLockName) continue;
      if (entry.is_directory()) {
        state[name] = "/";
      } else {
        std::ifstream in(entry.path(), std::ios::binary);
        state[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    return state;
  }
  const State& pristine() const { return pristine_; }
  // Puts the folder back as it was made.
  void Restore() {
    for (const auto& [name, content] : Snapshot())
      if (!pristine_.count(name)) fs::remove_all(dir_ / name);
    for (const auto& [name, content] : pristine_)
      if (content != "/") Write(name, content);
  }

 private:
  void Write(const std::wstring& name, const std::string& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir_;
  State pristine_;
  TextPool pool_;
};

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// What the difference between two folder states is, in a line.
std::string Difference(const World::State& before, const World::State& after) {
  std::string out;
  for (const auto& [name, content] : after) {
    auto it = before.find(name);
    if (it == before.end())
      out += " new " + Narrow(name) + ";";
    else if (it->second != content)
      out += " changed " + Narrow(name) + ";";
  }
  for (const auto& [name, content] : before)
    if (!after.count(name)) out += " gone " + Narrow(name) + ";";
  return out;
}

// Every member that the object's type information describes.
std::vector<Member> Members(IDispatch* object) {
  std::vector<Member> members;
  ComPtr<ITypeInfo> info;
  if (FAILED(object->GetTypeInfo(0, 0, info.put()))) return members;
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr))) return members;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* func = nullptr;
    if (FAILED(info->GetFuncDesc(i, &func))) continue;
    Member m;
    m.id = func->memid;
    m.kind = func->invkind;
    m.restricted = func->wFuncFlags & FUNCFLAG_FRESTRICTED;
    for (SHORT p = 0; p < func->cParams; ++p) {
      const ELEMDESC& param = func->lprgelemdescParam[p];
      if (!(param.paramdesc.wParamFlags & PARAMFLAG_FRETVAL)) m.params.push_back(param.tdesc.vt);
    }
    BSTR names[32];
    UINT got = 0;
    info->GetNames(func->memid, names, 32, &got);
    for (UINT k = 0; k < got; ++k) {
      m.names.push_back(Text(names[k]));
      SysFreeString(names[k]);
    }
    members.push_back(std::move(m));
    info->ReleaseFuncDesc(func);
  }
  info->ReleaseTypeAttr(attr);
  return members;
}

bool Mutating(DISPID id) { return id == 1 || id == 2 || id == 3; }
bool ReturnsText(DISPID id) { return id == 4 || id == 7 || id == 8; }
// The second class's members: Suggest answers an array, CheckText an object.
constexpr DISPID kSuggest = 9, kCheckText = 10;

// Rows of the tally besides the members' own DISPIDs.
constexpr DISPID kInherited = -1000000, kLacking = -2000000;

// Outcomes of the calls, per DISPID and per HRESULT.
struct Tally {
  struct Row {
    unsigned long calls = 0, ok = 0, answered_true = 0, answered_false = 0, failed = 0, changed = 0;
  };
  std::map<DISPID, Row> rows;
  std::map<HRESULT, unsigned long> results;
  unsigned long lookups = 0, lookups_ok = 0, answer_calls = 0;

  void Print(uint64_t seed, uint64_t first, uint64_t calls) const {
    std::printf("dispatch fuzz: seed %llu, calls %llu..%llu\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(first + calls - 1));
    std::printf("%12s %8s %8s %8s %8s %8s %8s\n", "dispid", "calls", "S_OK", "true", "false",
                "failed", "changed");
    for (const auto& [id, r] : rows) {
      const std::string name = id == kInherited ? "inherited"
                               : id == kLacking ? "others"
                                                : std::to_string(id);
      std::printf("%12s %8lu %8lu %8lu %8lu %8lu %8lu\n", name.c_str(), r.calls, r.ok,
                  r.answered_true, r.answered_false, r.failed, r.changed);
    }
    std::printf(
        "(inherited: the IUnknown and IDispatch entries; others: DISPIDs the object "
        "lacks)\n");
    std::printf("GetIDsOfNames: %lu calls, %lu S_OK\n", lookups, lookups_ok);
    if (answer_calls) std::printf("calls into the answers of CheckText: %lu\n", answer_calls);
    for (const auto& [hr, n] : results)
      std::printf("  HRESULT 0x%08lx: %lu\n", static_cast<unsigned long>(hr), n);
  }
};

class DispatchFuzz : public ComTest {
 protected:
  // Loads the library with an object of the class `clsid` as the one under test.
  void Start(REFCLSID clsid) {
    server_ = std::make_unique<Server>(clsid);
    ASSERT_TRUE(server_->ok());
    members_ = Members(server_->dispatch());
    for (const Member& m : members_) ids_.push_back(m.id);
    ASSERT_GT(members_.size(), 9u);
  }
  void TearDown() override {
    server_.reset();
    ComTest::TearDown();
  }
  void Run(REFCLSID clsid, const std::vector<DISPID>& members);

  DISPID RowOf(DISPID id) const {
    for (const Member& m : members_)
      if (m.id == id) return m.restricted ? kInherited : id;
    return kLacking;
  }

  // The object's paths, as most calls find them, or random texts.
  void SetProperties(Rng& rng, CallMaker& maker) {
    for (int which = 0; which < 2; ++which) {
      std::wstring value = world_.Path(which ? L"cust.dic" : L"main.dic");
      bool null = false;
      if (rng.Percent(15)) value = maker.Text(rng, &null);
      UniqueBstr text(null ? nullptr : SysAllocStringLen(value.data(), UINT(value.size())));
      if (which)
        server_->early()->put_CustomDictionary(text.get());
      else
        server_->early()->put_MainDictionary(text.get());
    }
  }

  // GetIDsOfNames of a member's name and some of its parameters' names, in any case, with
  // now and then a random text in their place, or 1 to 16 random texts.
  void LookUpNames(Rng& rng, CallMaker& maker, uint64_t number) {
    std::vector<std::wstring> texts;
    const Member& member = rng.Pick(members_);
    if (rng.Percent(70)) {
      for (size_t i = 0; i < member.names.size(); ++i)
        if (i == 0 || rng.Percent(50)) texts.push_back(member.names[i]);
    } else {
      texts.resize(1 + rng.Below(16));
    }
    for (std::wstring& t : texts) {
      bool null = false;
      if (t.empty() || rng.Percent(5)) t = maker.Text(rng, &null);
      if (rng.Percent(30))
        for (wchar_t& c : t) c = static_cast<wchar_t>(rng.Percent(50) ? towupper(c) : towlower(c));
    }
    std::vector<LPOLESTR> names;
    for (std::wstring& t : texts) names.push_back(t.data());
    std::vector<DISPID> ids(names.size(), 12345);
    const std::string what = "GetIDsOfNames call #" + std::to_string(number) + " of " +
                             std::to_string(names.size()) + " names";
    HRESULT hr;
    {
      CallGuard guard(what);
      hr = server_->dispatch()->GetIDsOfNames(IID_NULL, names.data(), UINT(names.size()),
                                              LOCALE_USER_DEFAULT, ids.data());
    }
    if (options().verbose)
      std::printf("%s -> 0x%08lx\n", what.c_str(), static_cast<unsigned long>(hr));
    ++tally_.lookups;
    tally_.lookups_ok += hr == S_OK;
    EXPECT_TRUE(hr == S_OK || hr == DISP_E_UNKNOWNNAME) << what << ": " << std::hex << hr;
    if (hr == S_OK) {
      EXPECT_NE(std::find(ids_.begin(), ids_.end(), ids[0]), ids_.end()) << what;
    }
    for (DISPID id : ids) EXPECT_NE(id, 12345) << what << ": an id left unset";
  }

  // What one Invoke gave back: its result and exception information, freed with it.
  struct Answer {
    HRESULT hr = E_FAIL;
    VARIANT result;
    EXCEPINFO info{};
    UINT arg_error = 0;
    Answer() { VariantInit(&result); }
    ~Answer() {
      VariantClear(&result);
      SysFreeString(info.bstrSource);
      SysFreeString(info.bstrDescription);
      SysFreeString(info.bstrHelpFile);
    }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
  };

  // Invokes `call` on `object` as a host would, under a CallGuard that names `what` should the
  // call fault or hang; no error information carries over to the next call.
  void Dispatch(IDispatch* object, Call& call, const std::string& what, Answer* answer) {
    DISPPARAMS params{call.args.data(), call.named.empty() ? nullptr : call.named.data(),
                      UINT(call.args.size()), UINT(call.named.size())};
    {
      CallGuard guard(what);
      answer->hr = object->Invoke(call.id, call.iid, call.locale, call.flags, &params,
                                  call.want_result ? &answer->result : nullptr,
                                  call.want_exception ? &answer->info : nullptr,
                                  call.want_arg_error ? &answer->arg_error : nullptr);
    }
    if (options().verbose)
      std::printf("%s -> 0x%08lx vt %d\n", what.c_str(), static_cast<unsigned long>(answer->hr),
                  call.want_result ? answer->result.vt : -1);
    ComPtr<IErrorInfo> leftover;
    GetErrorInfo(0, leftover.put());
  }

  // One random Invoke and its checks. False when the call broke a rule.
  bool InvokeOne(Rng& rng, CallMaker& maker, uint64_t number) {
    Call call;
    maker.Make(rng, &call);
    const std::string what = "call #" + std::to_string(number) + ": " + call.text;
    Answer answer;
    Dispatch(server_->dispatch(), call, what, &answer);
    const HRESULT hr = answer.hr;
    const VARIANT& result = answer.result;
    const EXCEPINFO& info = answer.info;

    Tally::Row& row = tally_.rows[RowOf(call.id)];
    ++row.calls;
    ++tally_.results[hr];
    const bool answered_false =
        hr == S_OK && call.want_result && result.vt == VT_BOOL && result.boolVal == VARIANT_FALSE;
    bool good = true;
    if (hr == S_OK) {
      ++row.ok;
      if (call.want_result && result.vt == VT_BOOL) {
        ++(result.boolVal ? row.answered_true : row.answered_false);
        EXPECT_TRUE(result.boolVal == VARIANT_TRUE || result.boolVal == VARIANT_FALSE)
            << what << ": boolean " << result.boolVal;
        good &= !ReturnsText(call.id);
      }
      if (call.want_result && ReturnsText(call.id))
        good &= result.vt == VT_BSTR || result.vt == VT_EMPTY;
      if (call.want_result && !ReturnsText(call.id) && Mutating(call.id))
        good &= result.vt == VT_BOOL || result.vt == VT_EMPTY;
      if (call.want_result && call.id == kSuggest)
        good &= result.vt == (VT_ARRAY | VT_VARIANT) || result.vt == VT_EMPTY;
      if (call.want_result && call.id == kCheckText) {
        good &= result.vt == VT_DISPATCH || result.vt == VT_EMPTY;
        if (result.vt == VT_DISPATCH && result.pdispVal)
          good &= InvokeAnswer(rng, number, result.pdispVal);
      }
      EXPECT_TRUE(good) << what << ": result of type " << result.vt;
    } else {
      ++row.failed;
      if (hr == DISP_E_EXCEPTION && call.want_exception) {
        // The members fail only with E_UNEXPECTED, but for the second class's own two, which
        // fail with the code of a file error (0x8007xxxx) when a list cannot serve them.
        const bool list_error =
            (call.id == kSuggest || call.id == kCheckText) &&
            (static_cast<unsigned long>(info.scode) & 0xFFFF0000u) == 0x80070000u &&
            info.bstrDescription != nullptr;
        EXPECT_TRUE(info.scode == E_UNEXPECTED || list_error) << what << ": " << info.scode;
        good &= info.scode == E_UNEXPECTED || list_error;
      }
    }
    const World::State after = world_.Snapshot();
    if (after != world_.pristine()) {
      ++row.changed;
      const std::string diff = Difference(world_.pristine(), after);
      const bool may_change = Mutating(call.id) && hr == S_OK && !answered_false;
      EXPECT_TRUE(may_change) << what << " changed the folder:" << diff;
      for (const auto& [name, content] : after) {
        EXPECT_EQ(name.find(L".tmp"), std::wstring::npos) << what << " left" << diff;
      }
      good &= may_change && diff.find(".tmp") == std::string::npos;
      world_.Restore();
    }
    return good;
  }

  // A few random calls into the answer of CheckText and into one of its items: each comes back,
  // fails only as the members do, and an item or an enumerator it hands out is of its kind.
  bool InvokeAnswer(Rng& rng, uint64_t number, IDispatch* answer) {
    bool good = true;
    ComPtr<IDispatch> object;
    answer->AddRef();
    object.attach(answer);
    for (int depth = 0; depth < 2 && object; ++depth) {
      const std::vector<Member> members = Members(object.get());
      if (members.empty()) return false;
      CallMaker maker(world_.pool(), members, object.get());
      ComPtr<IDispatch> next;
      for (int i = 0; i < 4; ++i) {
        Call call;
        maker.Make(rng, &call);
        const std::string what = "call #" + std::to_string(number) + ", on its answer (" +
                                 std::to_string(depth) + "): " + call.text;
        Answer answer;
        Dispatch(object.get(), call, what, &answer);
        const HRESULT hr = answer.hr;
        const VARIANT& result = answer.result;
        const EXCEPINFO& info = answer.info;
        ++tally_.answer_calls;
        if (hr == DISP_E_EXCEPTION && call.want_exception) {
          EXPECT_EQ(info.scode, E_UNEXPECTED) << what;
          good &= info.scode == E_UNEXPECTED;
        }
        if (hr == S_OK && call.want_result) {
          if (call.id == DISPID_VALUE && result.vt == VT_DISPATCH && result.pdispVal) {
            result.pdispVal->AddRef();
            next.attach(result.pdispVal);
          }
          if (call.id == DISPID_NEWENUM) {
            EXPECT_TRUE(result.vt == VT_UNKNOWN || result.vt == VT_DISPATCH) << what;
          }
        }
      }
      object = next;
    }
    return good;
  }

  World world_;
  std::unique_ptr<Server> server_;
  std::vector<Member> members_;
  std::vector<DISPID> ids_;
  Tally tally_;
};

// The calls of the options on the object of the class `clsid`; every one of `members` must be
// answered with S_OK by some.
void DispatchFuzz::Run(REFCLSID clsid, const std::vector<DISPID>& members) {
  Start(clsid);
  if (HasFatalFailure()) return;
  const Options& o = options();
  CallMaker maker(world_.pool(), members_, server_->dispatch());
  int broken = 0;
  for (uint64_t n = o.first; n < o.first + o.calls && broken < 10; ++n) {
    Rng rng(o.seed * 0x100000001B3ull ^ n);  // each call from the seed and its number alone
    SetProperties(rng, maker);
    if (rng.Percent(10))
      LookUpNames(rng, maker, n);
    else
      broken += !InvokeOne(rng, maker, n);
    if (n % 128 == 0) {
      HANDLE heaps[64];
      const DWORD count = GetProcessHeaps(64, heaps);
      for (DWORD h = 0; h < count && h < 64; ++h)
        ASSERT_TRUE(HeapValidate(heaps[h], 0, nullptr)) << "a heap is damaged after call #" << n;
    }
  }
  tally_.Print(o.seed, o.first, o.calls);
  unsigned long total = 0;
  for (const auto& [id, row] : tally_.rows) total += row.calls;
  // Every member was reached, and some calls of each changing member succeeded.
  for (DISPID id : members)
    if (o.calls >= 1000) {
      EXPECT_GT(tally_.rows[id].ok, 0u) << "dispid " << id;
    }
  EXPECT_GT(total, 0u);
  if (broken)
    ADD_FAILURE() << broken << " calls broke a rule; replay one with --seed=" << o.seed
                  << " --first=<number> --calls=1";
}

TEST_F(DispatchFuzz, RandomCallsToEveryDispid) { Run(CLSID_Orthavel, {1, 2, 3, 4, 5, 7, 8}); }

TEST_F(DispatchFuzz, RandomCallsToEveryDispidOfTheSecondClass) {
  Run(CLSID_Orthavel2, {1, 2, 3, 4, 5, 7, 8, kSuggest, kCheckText});
  EXPECT_GT(tally_.answer_calls, 0u);
}

}  // namespace
}  // namespace vb::test
