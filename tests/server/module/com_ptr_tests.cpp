// ComPtr, the counted interface pointer: what each way of handing it on does to the object's
// reference count, checked on a counting object that never destroys itself.
#include <functional>
#include <utility>

#include "com_support.h"
#include "com_test.h"

namespace vb {
namespace {

// Answers IUnknown and IClassFactory and counts its references.
class Counted final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  long refs = 0;
};

using Pointer = ComPtr<IClassFactory>;

// A pointer holding one new reference to `object`.
Pointer Holding(Counted& object) {
  object.AddRef();
  Pointer pointer;
  pointer.attach(&object);
  return pointer;
}

TEST(ComPtr, CopiesAddAReferenceMovesHandTheirsOver) {
  // `a` holds one reference to `one`, `b` none or one to `other`; the step runs, then the
  // counts are compared, and once both pointers are gone nothing may be left held.
  const struct Case {
    const char* what;
    bool b_holds_other;
    std::function<void(Pointer& a, Pointer& b)> step;
    long one_refs;
    long other_refs;
    bool a_empty;
  } cases[] = {
      {"copy construction", false, [](Pointer& a, Pointer& b) { b = Pointer(Pointer(a)); }, 2, 0,
       false},
      {"copy into an empty pointer", false, [](Pointer& a, Pointer& b) { b = a; }, 2, 0, false},
      {"copy over another object", true, [](Pointer& a, Pointer& b) { b = a; }, 2, 0, false},
      {"copy onto itself", false,
       [](Pointer& a, Pointer&) {
         Pointer& same = a;
         a = same;
       },
       1, 0, false},
      {"assigning an empty pointer", true, [](Pointer&, Pointer& b) { b = Pointer(); }, 1, 0,
       false},
      {"move construction", false, [](Pointer& a, Pointer& b) { b = Pointer(std::move(a)); }, 1, 0,
       true},
      {"move over another object", true, [](Pointer& a, Pointer& b) { b = std::move(a); }, 1, 0,
       true},
      {"a copy in a container", false,
       [](Pointer& a, Pointer&) {
         std::vector<Pointer> copies(3, a);
         EXPECT_EQ(copies.size(), 3u);
       },
       1, 0, false},
      {"query for an interface it has", false,
       [](Pointer& a, Pointer& b) { b = a.query<IClassFactory>(); }, 2, 0, false},
      {"query for IUnknown", false, [](Pointer& a, Pointer&) { EXPECT_TRUE(a.query<IUnknown>()); },
       1, 0, false},
      {"query for an interface it lacks", false,
       [](Pointer& a, Pointer&) { EXPECT_THROW(a.query<IDispatch>(), Failure); }, 1, 0, false},
      {"try_query for an interface it lacks", false,
       [](Pointer& a, Pointer&) { EXPECT_FALSE(a.try_query<IDispatch>()); }, 1, 0, false},
      {"try_query for an interface it has", true,
       [](Pointer& a, Pointer& b) { b = a.try_query<IClassFactory>(); }, 2, 0, false},
      {"detach and attach", true, [](Pointer& a, Pointer& b) { b.attach(a.detach()); }, 1, 0, true},
      {"put releases what it held", true,
       [](Pointer&, Pointer& b) { EXPECT_EQ(*b.put(), nullptr); }, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Counted one, other;
    {
      Pointer a = Holding(one);
      Pointer b = c.b_holds_other ? Holding(other) : Pointer();
      c.step(a, b);
      EXPECT_EQ(one.refs, c.one_refs);
      EXPECT_EQ(other.refs, c.other_refs);
      EXPECT_EQ(!a, c.a_empty);
    }
    EXPECT_EQ(one.refs, 0);
    EXPECT_EQ(other.refs, 0);
  }
}

TEST(ComPtr, PointsAtTheInterfaceItHolds) {
  Counted one;
  Pointer a = Holding(one);
  EXPECT_EQ(a.get(), static_cast<IClassFactory*>(&one));
  EXPECT_EQ(a->LockServer(TRUE), S_OK);
  EXPECT_EQ(a->CreateInstance(nullptr, IID_IUnknown, nullptr), E_NOTIMPL);
  ComPtr<IUnknown> identity = a.query<IUnknown>();
  EXPECT_EQ(identity.get(), static_cast<IUnknown*>(&one));
  EXPECT_TRUE(a && identity);
  EXPECT_FALSE(Pointer());
  EXPECT_FALSE(Pointer(nullptr));
}

}  // namespace
}  // namespace vb
