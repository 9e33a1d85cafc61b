' A VBScript client of Verbarium.Orthavel: every member by name, with omitted, skipped and
' positional optional arguments, property writes and reads, and one failing call. Prints one
' line per check (those of orthavel.js, and the error's source) and quits with the number of
' failed checks.
' Argument: a fresh, empty folder for the word lists.
Option Explicit
On Error Resume Next

Dim failures, dir, o, r
failures = 0
dir = WScript.Arguments(0)

Sub Check(label, actual, expected)
  WScript.Echo label & ": " & actual
  If CStr(actual) <> CStr(expected) Then failures = failures + 1
End Sub

' Booleans print in the host's language; the checks print them as the words below.
Function Said(b)
  If b Then Said = "True" Else Said = "False"
End Function

Sub CheckCall(label, actual, expected)
  If Err.Number <> 0 Then
    Check label, "error " & Hex(Err.Number) & " " & Err.Description, expected
    Err.Clear
  Else
    Check label, actual, expected
  End If
End Sub

Set o = CreateObject("Verbarium.Orthavel")
Check "create", Err.Number, 0
If Err.Number <> 0 Then WScript.Quit 100

CheckCall "fresh MainDictionary", "[" & o.MainDictionary & "]", "[]"
CheckCall "fresh CustomDictionary", "[" & o.CustomDictionary & "]", "[]"
o.MainDictionary = dir & "\main.dic"
o.CustomDictionary = dir & "\cust.dic"
CheckCall "MainDictionary read back", Said(o.MainDictionary = dir & "\main.dic"), "True"
CheckCall "CustomDictionary read back", Said(o.CustomDictionary = dir & "\cust.dic"), "True"

CheckCall "AddWordToCustDictionary(apple)", CInt(o.AddWordToCustDictionary("apple")), -1
CheckCall "AddWordToCustDictionary(banana, main)", _
          CInt(o.AddWordToCustDictionary("banana", dir & "\main.dic")), -1
CheckCall "AddWordToCustDictionary(apple) again", CInt(o.AddWordToCustDictionary("apple")), 0

CheckCall "CheckSpelling(banana)", CInt(o.CheckSpelling("banana")), -1
CheckCall "CheckSpelling(Banana)", CInt(o.CheckSpelling("Banana")), -1
CheckCall "CheckSpelling(apple)", CInt(o.CheckSpelling("apple")), -1
CheckCall "CheckSpelling(apple, false)", CInt(o.CheckSpelling("apple", False)), 0
CheckCall "CheckSpelling(apple, main only)", _
          CInt(o.CheckSpelling("apple", , , dir & "\main.dic")), 0
CheckCall "CheckSpelling(APPLE, ignore case)", CInt(o.CheckSpelling("APPLE", True, True)), -1
CheckCall "CheckSpelling(cherry)", CInt(o.CheckSpelling("cherry")), 0

CheckCall "GetSpellingSuggestions(bananx)", o.GetSpellingSuggestions("bananx"), "banana"
CheckCall "GetSpellingSuggestions(applx, false)", _
          "[" & o.GetSpellingSuggestions("applx", False) & "]", "[]"
CheckCall "GetSpellingSuggestions(x)", "[" & o.GetSpellingSuggestions("x") & "]", "[]"

CheckCall "DeleteWordFromDictionary(apple)", CInt(o.DeleteWordFromDictionary("apple")), -1
CheckCall "CheckSpelling(apple) after delete", CInt(o.CheckSpelling("apple")), 0
CheckCall "DeleteWordFromDictionary(banana, false)", _
          CInt(o.DeleteWordFromDictionary("banana", False)), -1

CheckCall "AddWordToCustDictionary(cherry)", CInt(o.AddWordToCustDictionary("cherry")), -1
CheckCall "GlueDictionaries()", CInt(o.GlueDictionaries()), -1
CheckCall "CheckSpelling(cherry, false)", CInt(o.CheckSpelling("cherry", False)), -1

'' Cyrillic words cross as UTF-16 and are kept in the ANSI code page (1251). They are built
' from their code page 1251 codes with Chr (Wine's VBScript has no ChrW).
Dim slovo, capital, query
slovo = Chr(241) & Chr(235) & Chr(238) & Chr(226) & Chr(238)
capital = Chr(209) & Mid(slovo, 2)
query = Left(slovo, 4) & Chr(224)
CheckCall "AddWordToCustDictionary(cyrillic)", CInt(o.AddWordToCustDictionary(slovo)), -1
CheckCall "CheckSpelling(capitalised cyrillic)", CInt(o.CheckSpelling(capital)), -1
CheckCall "CheckSpelling(other cyrillic)", CInt(o.CheckSpelling(query)), 0
CheckCall "GetSpellingSuggestions(cyrillic)", Said(o.GetSpellingSuggestions(query) = slovo), "True"

o.CustomDictionary = dir & "\no such folder\cust.dic"
r = o.AddWordToCustDictionary("word")
Check "failing call number", Hex(Err.Number), "8000FFFF"
Check "failing call description", Err.Description, "Invalid filename"
Check "failing call source", Err.Source, "Verbarium.Orthavel"
Err.Clear
CheckCall "call after the failure", CInt(o.CheckSpelling("cherry")), -1

Set o = Nothing
WScript.Echo "done"
WScript.Quit failures
