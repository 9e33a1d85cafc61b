' An updater for the two-prefix test: once the file <go> exists, adds the words <prefix>0 ...
' <prefix><count - 1> to the list <folder>\list.dic through Verbarium.Orthavel, one call each.
' Prints "added <n>" and quits with the number of calls that failed or answered false.
'   cscript adder.vbs <folder> <prefix> <count> <go>
Option Explicit
On Error Resume Next

Dim fso, o, list, prefix, count, go, i, r, failures
Set fso = CreateObject("Scripting.FileSystemObject")
list = WScript.Arguments(0) & "\list.dic"
prefix = WScript.Arguments(1)
count = CLng(WScript.Arguments(2))
go = WScript.Arguments(3)
failures = 0

Set o = CreateObject("Verbarium.Orthavel")
If Err.Number <> 0 Then
  WScript.Echo "create: error " & Hex(Err.Number) & " " & Err.Description
  WScript.Quit 1000
End If

' Wine's script host has no WScript.Sleep: the wait for the start is a busy one.
Do While Not fso.FileExists(go)
Loop

For i = 0 To count - 1
  r = o.AddWordToCustDictionary(prefix & i, list)
  If Err.Number <> 0 Then
    WScript.Echo prefix & i & ": error " & Hex(Err.Number) & " " & Err.Description
    Err.Clear
    failures = failures + 1
  ElseIf Not r Then
    WScript.Echo prefix & i & ": already there"
    failures = failures + 1
  End If
Next
WScript.Echo "added " & (count - failures)
WScript.Quit failures
