' The same calls on the same word lists, from whichever script host runs it, on an object of
' each class: prints one line per call and quits with 0, or with 2 when an object cannot be
' created (its error printed).
' Argument: the folder holding main.dic (the numbers 1 to 10000) and room for cust.dic.
Option Explicit
On Error Resume Next

Dim dir, o, o2, m, misses
dir = WScript.Arguments(0)

Sub Say(label, value)
  If Err.Number <> 0 Then
    WScript.Echo label & ": error " & Hex(Err.Number) & " " & Err.Description
    Err.Clear
  Else
    WScript.Echo label & ": " & value
  End If
End Sub

' The words of an array, each after a space (Wine's VBScript has no Join).
Function Spaced(words)
  Dim w
  Spaced = ""
  For Each w In words
    Spaced = Spaced & " " & w
  Next
End Function

Set o = CreateObject("Verbarium.Orthavel")
If Err.Number <> 0 Then
  WScript.Echo "CreateObject: error " & Err.Number & " (0x" & Hex(Err.Number) & "): " & Err.Description
  WScript.Quit 2
End If
o.MainDictionary = dir & "\main.dic"
o.CustomDictionary = dir & "\cust.dic"
Say "CheckSpelling(5000)", CInt(o.CheckSpelling("5000"))
Say "CheckSpelling(10001)", CInt(o.CheckSpelling("10001"))
Say "GetSpellingSuggestions(99999)", o.GetSpellingSuggestions("99999")
Say "AddWordToCustDictionary(zeta)", CInt(o.AddWordToCustDictionary("zeta"))
Say "CheckSpelling(zeta)", CInt(o.CheckSpelling("zeta"))
Say "CheckSpelling(zeta, main only)", CInt(o.CheckSpelling("zeta", False))
Say "DeleteWordFromDictionary(zeta)", CInt(o.DeleteWordFromDictionary("zeta"))
Say "CheckSpelling(zeta) after delete", CInt(o.CheckSpelling("zeta"))

Set o2 = CreateObject("Verbarium.Orthavel.2")
If Err.Number <> 0 Then
  WScript.Echo "CreateObject(2): error " & Err.Number & " (0x" & Hex(Err.Number) & "): " & _
               Err.Description
  WScript.Quit 2
End If
o2.MainDictionary = dir & "\main.dic"
Say "Suggest(99999)", Spaced(o2.Suggest("99999"))
Say "Suggest(1234, 3)", Spaced(o2.Suggest("1234", 3))
misses = ""
For Each m In o2.CheckText("one 5000 two-10 3x")
  misses = misses & " " & m.Word & "@" & m.Start & "+" & m.Length
Next
Say "CheckText", misses
WScript.Quit 0
