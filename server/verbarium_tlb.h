// C++ mirror of the type library in verbarium.idl: the GUIDs, the interfaces IOrthavel,
// IOrthavel2, ITextMisses and ITextMiss with their function tables in the library's order, and
// the tables the two coclasses are registered from. Keep it in step with the IDL; the tests compare
// the GUIDs and the table's texts with the compiled type library and call every member both through
// this table and through the type library's dispatch, so a disagreement fails them.
#pragma once

#include "automation.h"

// {F921A5B7-DB1D-4CA5-99FC-D90B2F3E01C6} library Verbarium
extern const GUID LIBID_Verbarium;
// {55D1652B-993A-4839-885B-50708331A866} interface IOrthavel
extern const IID IID_IOrthavel;
// {48D6C1CA-6549-473E-A7CA-0D5EEDCC8D57} coclass Orthavel
extern const CLSID CLSID_Orthavel;
// {4F562280-8875-4589-BD0F-11D0697222F8} interface IOrthavel2
extern const IID IID_IOrthavel2;
// {7E6D0491-210F-4B2C-BABF-581DCDCE74F9} coclass Orthavel2
extern const CLSID CLSID_Orthavel2;
// {C9BD6F36-5B93-420B-9B45-82A668D76A35} interface ITextMisses
extern const IID IID_ITextMisses;
// {F00B83C7-F293-4E21-8551-CFEC1CE667AF} interface ITextMiss
extern const IID IID_ITextMiss;

// What the registry says of a class, written once: the server's registration is built from
// it, and the class's error information names the ProgID as its source. The texts are those
// of the type library (ProgID: library name "." coclass name; description: the coclass's
// help string); the second class's ProgID is the first's with the class version ".2", the name
// a script asks for the second class by. The COM tests compare them.
struct ClassTable {
  const CLSID& clsid;
  const GUID& libid;
  const OLECHAR* prog_id;
  const OLECHAR* description;
};
// The coclass Orthavel: "Verbarium.Orthavel", "Orthavel Object".
extern const ClassTable kOrthavelClass;
// The coclass Orthavel2: "Verbarium.Orthavel.2", "Orthavel2 Object".
extern const ClassTable kOrthavel2Class;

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

// A word of a text that the lists do not hold. DISPIDs: Word 1, Start 2, Length 3.
struct ITextMiss : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Word(BSTR* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Start(LONG* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Length(LONG* Value) = 0;
};

// The words of a text that the lists do not hold. DISPIDs: Count 1, Item 0 (the default
// member), _NewEnum -4 (restricted, hidden; an IEnumVARIANT).
struct ITextMisses : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG Index, ITextMiss** Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** Value) = 0;
};

// Dispatch interface for Orthavel2 Object: every member of IOrthavel with its DISPID, then
// Suggest 9, CheckText 10.
struct IOrthavel2 : public IOrthavel {
  virtual HRESULT STDMETHODCALLTYPE
  Suggest(BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
          BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
          BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
          BSTR PathCustDict9, BSTR PathCustDict10, VARIANT* Value) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  CheckText(BSTR Text, VARIANT_BOOL IgnoreUppercase, VARIANT_BOOL UseCustomDictionary,
            BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
            BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7,
            BSTR PathCustDict8, BSTR PathCustDict9, BSTR PathCustDict10, ITextMisses** Value) = 0;
};
