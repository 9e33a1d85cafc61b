' The same calls on the same word lists, from whichever script host runs it: prints one line
' per call and quits with 0, or with 2 when the object cannot be created (its error printed).
' Argument: the folder holding main.dic (the numbers 1 to 10000) and room for cust.dic.
Option Explicit
On Error Resume Next

Dim dir, o
dir = WScript.Arguments(0)

Sub Say(label, value)
  If Err.Number <> 0 Then
    WScript.Echo label & ": error " & Hex(Err.Number) & " " & Err.Description
    Err.Clear
  Else
    WScript.Echo label & ": " & value
  End If
End Sub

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
WScript.Quit 0
