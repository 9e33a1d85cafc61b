' What a script sees of the installed main list, with no path set: the main list of each class,
' a Russian word and a misspelling of it checked, the best suggestion for the misspelling, and
' with the argument "change", the answers of two changes to the installed list (a removal and an
' addition). One line each; an error is printed in its place.
Option Explicit
On Error Resume Next

Dim o, first, word, typo, best, answer
' The word and its misspelling, built from their code page 1251 codes (Wine's VBScript has no
' ChrW): m-o-l-o-k-o, m-a-l-o-k-o.
word = Chr(236) & Chr(238) & Chr(235) & Chr(238) & Chr(234) & Chr(238)
typo = Chr(236) & Chr(224) & Chr(235) & Chr(238) & Chr(234) & Chr(238)

Sub Say(label, value)
  If Err.Number <> 0 Then
    WScript.Echo label & ": error " & Err.Description
    Err.Clear
  Else
    WScript.Echo label & ": " & value
  End If
End Sub

Set o = CreateObject("Verbarium.Orthavel.2")
If Err.Number <> 0 Then
  WScript.Echo "CreateObject: error " & Hex(Err.Number) & " " & Err.Description
  WScript.Quit 2
End If
Say "second class main list", o.MainDictionary
Say "word", CInt(o.CheckSpelling(word))
Say "misspelling", CInt(o.CheckSpelling(typo))
best = o.Suggest(typo, 1)
If Err.Number = 0 Then
  If UBound(best) = 0 Then
    Say "first suggestion is the word", CInt(best(0) = word)
  Else
    Say "first suggestion is the word", "none"
  End If
Else
  Say "first suggestion is the word", ""
End If
If WScript.Arguments.Count > 0 Then
  If WScript.Arguments(0) = "change" Then
    Say "removal from the installed list", CInt(o.DeleteWordFromDictionary(word))
    ' A call that fails skips the statement it is in: its answer is kept first, and Say reports
    ' the error in its place.
    answer = CInt(o.AddWordToCustDictionary(typo, o.MainDictionary))
    Say "addition to the installed list", answer
  End If
End If
Set first = CreateObject("Verbarium.Orthavel")
Say "first class main list", "[" & first.MainDictionary & "]"
