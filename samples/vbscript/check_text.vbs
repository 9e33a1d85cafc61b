' Checks the words of a text with Verbarium.Orthavel, lists the suggestions for each word it
' does not know, and keeps a custom word list.
'
'   cscript //nologo check_text.vbs MAIN CUSTOM TEXT
'
' MAIN is the main word list, CUSTOM the custom word list (made when the first word is added),
' TEXT a text file in the system's ANSI code page (Windows-1251 on a Russian system).
Option Explicit
On Error Resume Next

Dim speller, text, wordPattern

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

' Prints every word of the text that the lists do not hold, with its line and column and the
' object's suggestions for it.
Sub CheckText(title)
  Dim lines, lineNo, matches, m, suggestions, unknown
  WScript.Echo title
  unknown = 0
  lines = Split(Replace(text, vbCr, ""), vbLf)
  For lineNo = 0 To UBound(lines)
    Set matches = wordPattern.Execute(lines(lineNo))
    For Each m In matches
      If Not speller.CheckSpelling(m.Value) Then
        Checked "CheckSpelling"
        unknown = unknown + 1
        suggestions = speller.GetSpellingSuggestions(m.Value)
        Checked "GetSpellingSuggestions"
        If suggestions = "" Then suggestions = "(no suggestions)"
        WScript.Echo CStr(lineNo + 1) & ":" & (m.FirstIndex + 1) & ": " & m.Value & " -> " & _
                     suggestions
      End If
      Checked "CheckSpelling"
    Next
  Next
  WScript.Echo unknown & " words not found"
End Sub

If WScript.Arguments.Count <> 3 Then
  WScript.Echo "usage: cscript //nologo check_text.vbs MAIN CUSTOM TEXT"
  WScript.Quit 2
End If

Set speller = CreateObject("Verbarium.Orthavel")
If Err.Number <> 0 Then
  WScript.Echo "Verbarium.Orthavel cannot be created (error " & Hex(Err.Number) & _
               "): is Lexivox.dll registered for this bitness?"
  WScript.Quit 3
End If
speller.MainDictionary = WScript.Arguments(0)
speller.CustomDictionary = WScript.Arguments(1)

text = CreateObject("Scripting.FileSystemObject").OpenTextFile(WScript.Arguments(2), 1).ReadAll
Checked "Reading " & WScript.Arguments(2)

' A word: letters (Latin, Cyrillic with Yo) and digits, with an inner hyphen or apostrophe.
' The Cyrillic letters are given by their Windows-1251 codes, so this file stays plain ASCII.
Dim letter
letter = "[0-9A-Za-z" & Chr(192) & "-" & Chr(255) & Chr(168) & Chr(184) & "]"
Set wordPattern = New RegExp
wordPattern.Pattern = letter & "+(?:['-]" & letter & "+)*"
wordPattern.Global = True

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
