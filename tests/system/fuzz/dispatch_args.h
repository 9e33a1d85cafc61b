// Random late-bound calls for the dispatch fuzzer: a seeded generator, well-formed automation
// arguments of every kind a client can send (scalars, texts, by-reference values, arrays,
// interface pointers, missing arguments), and the call built from them. Everything a call
// points to is owned by its Call and freed with it, so the server sees only valid memory.
#pragma once

#include <oaidl.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vb::test {

// A small, fast generator whose sequence is the same on every compiler and host.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < n (n > 0).
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
  bool Percent(uint32_t p) { return Below(100) < p; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<uint32_t>(items.size()))];
  }

 private:
  uint64_t state_;
};

// The texts the generator draws from besides random ones: the paths and words of the fuzzer's
// folder, so that calls reach real lists and real words.
struct TextPool {
  std::vector<std::wstring> paths;
  std::vector<std::wstring> words;
};

// One generated call of IDispatch::Invoke, with the storage of its arguments.
class Call {
 public:
  Call() = default;
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call();

  DISPID id = 0;
  IID iid = IID_NULL;
  LCID locale = 0;
  WORD flags = DISPATCH_METHOD;
  std::vector<VARIANT> args;  // in DISPPARAMS order: the last argument first
  std::vector<DISPID> named;  // the DISPIDs of the first named.size() entries of args
  bool want_result = true, want_exception = true, want_arg_error = true;
  std::string text;  // what the call is, for the report of a failure

  // Storage that by-reference arguments point to.
  std::deque<VARIANT> variant_slots;
  std::deque<BSTR> bstr_slots;
  std::deque<SAFEARRAY*> array_slots;
  std::deque<DECIMAL> decimal_slots;
  std::deque<IUnknown*> unknown_slots;
};

// A member as the object's type information describes it.
struct Member {
  DISPID id = 0;
  INVOKEKIND kind = INVOKE_FUNC;
  bool restricted = false;          // the inherited IUnknown and IDispatch entries
  std::vector<VARTYPE> params;      // the types of its parameters before the result
  std::vector<std::wstring> names;  // its name, then its parameters' names
};

// Draws calls and texts. `self` is the object under test: it is also passed as an interface
// argument (the server then meets its own object where it expects a text or a boolean).
class CallMaker {
 public:
  CallMaker(const TextPool& pool, std::vector<Member> members, IDispatch* self)
      : pool_(pool), members_(std::move(members)), self_(self) {}

  // A call to a random DISPID: mostly a member of the object, now and then an inherited entry
  // or a DISPID it lacks. Most calls have the member's shape (the right flags, up to its
  // number of parameters, arguments mostly of the parameters' types, now and then named or
  // missing); the others have random flags and 0 to 20 arguments of random kinds. Either kind
  // may have named arguments and lack out-pointers.
  void Make(Rng& rng, Call* call);
  const std::vector<Member>& members() const { return members_; }
  // A text: null, empty, one character, a pool path or word, random characters (Latin,
  // Cyrillic, outside the code page, embedded zeros, lone surrogates), long or huge.
  std::wstring Text(Rng& rng, bool* null);

 private:
  void MakeArg(Rng& rng, Call* call, int depth, VARIANT* out, std::string* text);
  // An argument for a parameter of type `type`: mostly of that type, now and then by
  // reference, missing, of a type it converts from, or of any kind.
  void MakeTypedArg(Rng& rng, Call* call, VARTYPE type, VARIANT* out, std::string* text);
  void MakeShaped(Rng& rng, const Member& member, Call* call);
  void MakeRandom(Rng& rng, Call* call);
  void AddNamed(Rng& rng, size_t params, Call* call);
  SAFEARRAY* MakeArray(Rng& rng, Call* call, int depth, std::string* text);
  BSTR MakeBstr(Rng& rng, std::string* text);

  const TextPool& pool_;
  std::vector<Member> members_;
  IDispatch* self_;
};

}  // namespace vb::test
