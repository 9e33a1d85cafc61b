' Times the library's calls that read a list, through COM in one script host:
'   calls.vbs LIST WORDS.txt QUERY.txt CALLS PART
' WORDS (one word a line) and QUERY (one word) in UTF-16, as FSO reads them; LIST the main list,
' no custom one. PART "lookups" times the first two below, "scans" the last two. Prints the
' milliseconds of each, one a line:
'   check        CheckSpelling of one word, over every word in a loop
'   checktext    CheckText of all the words as one text (the second class), the mean of CALLS
'   suggestions  GetSpellingSuggestions of QUERY, the mean of CALLS
'   suggest      Suggest of QUERY (the second class), the mean of CALLS
' then "words N" and "misses N" (lookups), and exits non-zero when a call fails.
Option Explicit
On Error Resume Next
Dim args, fso, words, query, text, o, i, w, n, start, misses, calls, part, r
Set args = WScript.Arguments
Set fso = CreateObject("Scripting.FileSystemObject")
words = Split(Replace(fso.OpenTextFile(args(1), 1, False, -1).ReadAll(), vbCr, ""), vbLf)
query = Replace(Replace(fso.OpenTextFile(args(2), 1, False, -1).ReadAll(), vbCr, ""), vbLf, "")
calls = CLng(args(3))
part = args(4)
If Err.Number <> 0 Then Fail "reading the arguments"
text = ""
For Each w In words  ' Wine's VBScript has no Join
  text = text & w & " "
Next

Set o = CreateObject("Verbarium.Orthavel.2")
If Err.Number <> 0 Then Fail "CreateObject"
o.MainDictionary = args(0)

' One call first, so that the list is in the cache and the library loaded.
r = o.CheckSpelling(words(0), False, False)
If part = "scans" Then r = o.GetSpellingSuggestions(query, False, False)
If Err.Number <> 0 Then Fail "a first call"

If part = "lookups" Then
  misses = 0
  n = 0
  start = Timer
  For Each w In words
    If w <> "" Then
      n = n + 1
      If Not o.CheckSpelling(w, False, False) Then misses = misses + 1
    End If
  Next
  WScript.Echo "check " & Milliseconds(start, n)
  If Err.Number <> 0 Then Fail "CheckSpelling"

  start = Timer
  For i = 1 To calls
    Set r = o.CheckText(text, False, False)
  Next
  WScript.Echo "checktext " & Milliseconds(start, calls)
  If Err.Number <> 0 Then Fail "CheckText"

  WScript.Echo "words " & n
  WScript.Echo "misses " & misses
ElseIf part = "scans" Then
  start = Timer
  For i = 1 To calls
    r = o.GetSpellingSuggestions(query, False, False)
  Next
  WScript.Echo "suggestions " & Milliseconds(start, calls)
  If Err.Number <> 0 Then Fail "GetSpellingSuggestions"

  start = Timer
  For i = 1 To calls
    r = o.Suggest(query, 10, False)
  Next
  WScript.Echo "suggest " & Milliseconds(start, calls)
  If Err.Number <> 0 Then Fail "Suggest"
Else
  Fail "PART is lookups or scans, not " & part
End If
WScript.Quit 0

' The milliseconds a call took since `since`, over `n` calls, with a point for the decimals.
Function Milliseconds(since, n)
  Milliseconds = Replace(FormatNumber((Timer - since) * 1000 / n, 4, -1, 0, 0), ",", ".")
End Function

Sub Fail(what)
  WScript.Echo "failed: " & what & ": " & Err.Number & " " & Err.Description
  WScript.Quit 1
End Sub
