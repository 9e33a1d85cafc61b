// C++ mirror of the type library in verbarium.idl: the three GUIDs, the interface IOrthavel
// with its function table in the library's order, and the table the coclass is registered
// from. Keep it in step with the IDL; the tests compare the GUIDs and the table's texts with
// the compiled type library and call every member both through this table and through the
// type library's dispatch, so a disagreement fails them.
#pragma once

#include "automation.h"

// {F921A5B7-DB1D-4CA5-99FC-D90B2F3E01C6} library Verbarium
extern const GUID LIBID_Verbarium;
// {55D1652B-993A-4839-885B-50708331A866} interface IOrthavel
extern const IID IID_IOrthavel;
// {48D6C1CA-6549-473E-A7CA-0D5EEDCC8D57} coclass Orthavel
extern const CLSID CLSID_Orthavel;

// What the registry says of a class, written once: the server's registration is built from
// it, and the class's error information names the ProgID as its source. The texts are those
// of the type library (ProgID: library name "." coclass name; description: the coclass's
// help string); the COM tests compare them.
struct ClassTable {
  const CLSID& clsid;
  const GUID& libid;
  const OLECHAR* prog_id;
  const OLECHAR* description;
};
// The coclass Orthavel: "Verbarium.Orthavel", "Orthavel Object".
extern const ClassTable kOrthavelClass;

// Dispatch interface for Orthavel Object. DISPIDs: GlueDictionaries 1,
// DeleteWordFromDictionary 2, AddWordToCustDictionary 3, GetSpellingSuggestions 4,
// CheckSpelling 5, MainDictionary 7, CustomDictionary 8.
struct IOrthavel : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GlueDictionaries(BSTR PathCustDict, BSTR PathMainDict,
                                                     VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteWordFromDictionary(BSTR varWord,
                                                             VARIANT_BOOL DelFromCustomDictionary,
                                                             VARIANT_BOOL IgnoreUppercase,
                                                             BSTR PathMainDict, BSTR PathCustDict,
                                                             VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddWordToCustDictionary(BSTR varWord, BSTR PathToDict,
                                                            VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSpellingSuggestions(
      BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase,
      BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
      BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7,
      BSTR PathCustDict8, BSTR PathCustDict9, BSTR PathCustDict10, BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckSpelling(
      BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase,
      BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
      BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7,
      BSTR PathCustDict8, BSTR PathCustDict9, BSTR PathCustDict10, VARIANT_BOOL* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MainDictionary(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MainDictionary(BSTR Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CustomDictionary(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CustomDictionary(BSTR Value) = 0;
};
