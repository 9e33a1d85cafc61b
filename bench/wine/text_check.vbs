' Times one CheckText of a whole text against a loop of CheckSpelling over its words, through
' COM in one script host: text_check.vbs MAIN.dic TEXT.txt (TEXT in UTF-16, as FSO reads it).
' Prints the words, the misses of each way, and the seconds of each.
Option Explicit
Dim args, fso, text, re, matches, m, o, start, loopSeconds, callSeconds, loopMisses, result
Set args = WScript.Arguments
Set fso = CreateObject("Scripting.FileSystemObject")
text = fso.OpenTextFile(args(1), 1, False, -1).ReadAll()

Set re = New RegExp
re.Global = True
re.Pattern = "[0-9A-Za-z\u00C0-\u024F\u0400-\u04FF]+(?:['\u2019-][0-9A-Za-z\u00C0-\u024F\u0400-\u04FF]+)*"
Set matches = re.Execute(text)

Set o = CreateObject("Verbarium.Orthavel.2")
o.MainDictionary = args(0)

loopMisses = 0
start = Timer
For Each m In matches
  If Not o.CheckSpelling(m.Value, False, False) Then loopMisses = loopMisses + 1
Next
loopSeconds = Timer - start

start = Timer
Set result = o.CheckText(text, False, False)
callSeconds = Timer - start

WScript.Echo "words " & matches.Count
WScript.Echo "loop misses " & loopMisses & " in " & FormatNumber(loopSeconds, 3) & " s"
WScript.Echo "CheckText misses " & result.Count & " in " & FormatNumber(callSeconds, 3) & " s"
If callSeconds > 0 Then WScript.Echo "ratio " & FormatNumber(loopSeconds / callSeconds, 1)
