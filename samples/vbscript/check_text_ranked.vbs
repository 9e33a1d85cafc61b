' Checks a whole text in one call with Verbarium.Orthavel.2, lists the ranked suggestions for
' each word it does not know, best first, and keeps a custom word list.
'
'   cscript //nologo check_text_ranked.vbs MAIN CUSTOM TEXT
'
' MAIN is the main word list, CUSTOM the custom word list (made when the first word is added),
' TEXT a text file in the system's ANSI code page (Windows-1251 on a Russian system).
Option Explicit
On Error Resume Next

Dim speller, text

' Ends the script when the last call failed, with the error the object reported.
Sub Checked(what)
  If Err.Number <> 0 Then
    WScript.Echo what & " failed: error " & Hex(Err.Number) & " " & Err.Description
    WScript.Quit 3
  End If
End Sub

Function YesNo(value)
  If value Then YesNo = "yes" Else YesNo = "no"
End Function

' The ranked suggestions for a word, best first, joined by ", ".
Function Suggestions(word)
  Dim s, list
  list = ""
  For Each s In speller.Suggest(word)
    If list <> "" Then list = list & ", "
    list = list & s
  Next
  Checked "Suggest"
  If list = "" Then list = "(no suggestions)"
  Suggestions = list
End Function

' Prints every word of the text that the lists do not hold, with its line and column (from the
' position CheckText gives in the whole text) and the suggestions for it.
Sub CheckText(title)
  Dim misses, m, before, lineStart, lineNo
  WScript.Echo title
  Set misses = speller.CheckText(text)
  Checked "CheckText"
  For Each m In misses
    ' Mid(text, m.Start, m.Length) is the word; the line is found from the text before it.
    before = Left(text, m.Start - 1)
    lineStart = InStrRev(before, vbLf)
    lineNo = 1 + Len(before) - Len(Replace(before, vbLf, ""))
    WScript.Echo lineNo & ":" & (m.Start - lineStart) & ": " & m.Word & " -> " & _
                 Suggestions(m.Word)
  Next
  WScript.Echo misses.Count & " words not found"
End Sub

If WScript.Arguments.Count <> 3 Then
  WScript.Echo "usage: cscript //nologo check_text_ranked.vbs MAIN CUSTOM TEXT"
  WScript.Quit 2
End If

Set speller = CreateObject("Verbarium.Orthavel.2")
If Err.Number <> 0 Then
  WScript.Echo "Verbarium.Orthavel.2 cannot be created (error " & Hex(Err.Number) & _
               "): is Lexivox.dll registered for this bitness?"
  WScript.Quit 3
End If
speller.MainDictionary = WScript.Arguments(0)
speller.CustomDictionary = WScript.Arguments(1)

text = CreateObject("Scripting.FileSystemObject").OpenTextFile(WScript.Arguments(2), 1).ReadAll
Checked "Reading " & WScript.Arguments(2)
text = Replace(text, vbCr, "")

CheckText "First check:"
WScript.Echo "Adding Verbarium to the custom list: " & YesNo(speller.AddWordToCustDictionary("Verbarium"))
Checked "AddWordToCustDictionary"
WScript.Echo "Adding it again: " & YesNo(speller.AddWordToCustDictionary("Verbarium"))
Checked "AddWordToCustDictionary"
CheckText "Check with the custom list:"
' Not in the main list, so it goes from the custom list (which is deleted once empty).
WScript.Echo "Removing Verbarium again: " & YesNo(speller.DeleteWordFromDictionary("Verbarium"))
Checked "DeleteWordFromDictionary"
WScript.Quit 0
