' A VBScript client of Verbarium.Orthavel.2: a member of the first class through the derived
' interface, ranked suggestions walked with For Each and UBound, and the check of a text walked
' with For Each, read by name and by index, every position checked against Mid; then failing
' calls. Prints one line per check and quits with the number of failed checks.
' Argument: a fresh, empty folder for the word lists.
Option Explicit
On Error Resume Next

Dim failures, dir, o, r, s, m, t, line
failures = 0
dir = WScript.Arguments(0)

Sub Check(label, actual, expected)
  WScript.Echo label & ": " & actual
  If CStr(actual) <> CStr(expected) Then failures = failures + 1
End Sub

Sub CheckCall(label, actual, expected)
  If Err.Number <> 0 Then
    Check label, "error " & Hex(Err.Number) & " " & Err.Description, expected
    Err.Clear
  Else
    Check label, actual, expected
  End If
End Sub

' The error the statement before met, as "HEX description" with the folder as DIR, checked
' with its source.
Sub CheckError(label, expected)
  Dim text
  text = Hex(Err.Number) & " " & Replace(Err.Description, dir, "DIR")
  If Err.Number <> 0 And Err.Source <> "Verbarium.Orthavel.2" Then text = text & " from " & Err.Source
  Err.Clear
  Check label, text, expected
End Sub

' The suggestions as one line, walked with For Each, with the array's bounds.
Function Listed(words)
  Dim w, text
  text = "[" & LBound(words) & ".." & UBound(words) & "]"
  For Each w In words
    text = text & " " & w
  Next
  Listed = text
End Function

' The misses of a text as one line: word@start+length, "!" after one that Mid disagrees with.
Function Misses(text, found)
  Dim miss, out
  out = found.Count & ":"
  For Each miss In found
    out = out & " " & miss.Word & "@" & miss.Start & "+" & miss.Length
    If Mid(text, miss.Start, miss.Length) <> miss.Word Then out = out & "!"
  Next
  Misses = out
End Function

' Text as its code page codes, so that the output stays ASCII.
Function Codes(text)
  Dim i, out
  out = ""
  For i = 1 To Len(text)
    If Asc(Mid(text, i, 1)) < 128 Then
      out = out & Mid(text, i, 1)
    Else
      out = out & "<" & Asc(Mid(text, i, 1)) & ">"
    End If
  Next
  Codes = out
End Function

Set o = CreateObject("Verbarium.Orthavel.2")
Check "create", Err.Number, 0
If Err.Number <> 0 Then WScript.Quit 100

o.MainDictionary = dir & "\main.dic"
o.CustomDictionary = dir & "\cust.dic"
For Each s In Array("banana", "bandana", "cabana", "the", "and", "apple", "maple", "what", "is")
  r = o.AddWordToCustDictionary(s, dir & "\main.dic")
Next
CheckCall "fill main", Err.Number, 0
CheckCall "AddWordToCustDictionary(kiwi)", CInt(o.AddWordToCustDictionary("kiwi")), -1
CheckCall "CheckSpelling(Banana)", CInt(o.CheckSpelling("Banana")), -1

CheckCall "Suggest(banxna)", Listed(o.Suggest("banxna")), "[0..1] banana bandana"
CheckCall "Suggest(bnaana)", Listed(o.Suggest("bnaana")), "[0..1] banana bandana"
CheckCall "Suggest(Bananna)", Listed(o.Suggest("Bananna")), "[0..1] Banana Bandana"
CheckCall "Suggest(MAPEL)", Listed(o.Suggest("MAPEL")), "[0..0] MAPLE"
CheckCall "Suggest(banana)", Listed(o.Suggest("banana")), "[0..2] banana bandana cabana"
CheckCall "Suggest(banana, 1)", Listed(o.Suggest("banana", 1)), "[0..0] banana"
CheckCall "Suggest(banana, 0)", Listed(o.Suggest("banana", 0)), "[0..-1]"
CheckCall "Suggest(banana, -5)", Listed(o.Suggest("banana", -5)), "[0..-1]"
CheckCall "Suggest(empty)", Listed(o.Suggest("")), "[0..-1]"
CheckCall "Suggest(zzzzzzz)", Listed(o.Suggest("zzzzzzz")), "[0..-1]"
CheckCall "Suggest(kiwo)", Listed(o.Suggest("kiwo")), "[0..0] kiwi"
CheckCall "Suggest(kiwo, , false)", Listed(o.Suggest("kiwo", , False)), "[0..-1]"
r = o.Suggest("banxna")
CheckCall "Suggest(banxna)(0)", r(0), "banana"

t = "What is banxna, the bandana-apple and 1990 APPLE kiwi kiwi-kiwo?"
CheckCall "CheckText(latin)", Misses(t, o.CheckText(t)), "2: banxna@9+6 kiwi-kiwo@55+9"
CheckCall "CheckText(latin, , false)", Misses(t, o.CheckText(t, False, False)), _
          "3: banxna@9+6 kiwi@50+4 kiwi-kiwo@55+9"
CheckCall "CheckText(latin, main only)", Misses(t, o.CheckText(t, , , dir & "\main.dic")), _
          "3: banxna@9+6 kiwi@50+4 kiwi-kiwo@55+9"
CheckCall "CheckText(mixed case)", Misses("BaNaNa", o.CheckText("BaNaNa")), "1: BaNaNa@1+6"
CheckCall "CheckText(mixed case, ignore case)", Misses("BaNaNa", o.CheckText("BaNaNa", True)), "0:"
CheckCall "CheckText(empty)", Misses("", o.CheckText("")), "0:"
Set r = o.CheckText(t)
CheckCall "Count", r.Count, 2
CheckCall "Item(2).Word", r.Item(2).Word, "kiwi-kiwo"
CheckCall "(1).Start", r(1).Start, 9

' Cyrillic text, built from its code page 1251 codes (Wine's VBScript has no ChrW): words with
' and without Yo, a capitalised one and an all-capital one, a hyphenated one.
Dim yolka, slovo, capital, upper, text
yolka = Chr(184) & Chr(235) & Chr(234) & Chr(224)                          ' yo-l-k-a
slovo = Chr(241) & Chr(235) & Chr(238) & Chr(226) & Chr(238)               ' s-l-o-v-o
capital = Chr(209) & Mid(slovo, 2)
upper = Chr(209) & Chr(203) & Chr(206) & Chr(194) & Chr(206)
r = o.AddWordToCustDictionary(yolka, dir & "\main.dic")
r = o.AddWordToCustDictionary(slovo, dir & "\main.dic")
text = capital & ", " & upper & " " & yolka & "-" & slovo & " " & Left(slovo, 4) & Chr(224) & _
       " " & Chr(229) & Mid(yolka, 2)
CheckCall "CheckText(cyrillic)", Codes(Misses(text, o.CheckText(text))), _
          "2: <241><235><238><226><224>@25+5 <229><235><234><224>@31+4"
CheckCall "Suggest(cyrillic)", Codes(Listed(o.Suggest(Left(slovo, 4) & Chr(224)))), _
          "[0..0] <241><235><238><226><238>"
CheckCall "Suggest(capitalised cyrillic)", Codes(Listed(o.Suggest(Chr(197) & Mid(yolka, 2)))), _
          "[0..0] <168><235><234><224>"
CheckCall "Suggest(all-capital cyrillic)", Codes(Listed(o.Suggest(Chr(209) & Chr(203) & _
          Chr(206) & Chr(194) & Chr(192)))), "[0..0] <209><203><206><194><206>"

' Failing calls: the second class's source; the object goes on answering.
r = o.CheckText(t).Item(3)
Check "bad index number", Hex(Err.Number), "8000FFFF"
Check "bad index description", Err.Description, "Index out of range"
Check "bad index source", Err.Source, "Verbarium.Orthavel.2"
Err.Clear
o.CustomDictionary = dir & "\no such folder\cust.dic"
r = o.AddWordToCustDictionary("word")
Check "failing call number", Hex(Err.Number), "8000FFFF"
Check "failing call description", Err.Description, "Invalid filename"
Check "failing call source", Err.Source, "Verbarium.Orthavel.2"
Err.Clear
o.CustomDictionary = dir & "\cust.dic"
CheckCall "call after the failure", Listed(o.Suggest("banxna")), "[0..1] banana bandana"

' The default member with a bad index, asked for in each way a script can: the documented
' error every time, and the collection goes on answering.
Dim found, index, got
Set found = o.CheckText(t)
For Each index In Array(0, 3, -1)
  got = found(index).Word
  CheckError "r(" & index & ").Word", "8000FFFF Index out of range"
  got = found.Item(index).Word
  CheckError "r.Item(" & index & ").Word", "8000FFFF Index out of range"
  got = found(index)
  CheckError "x = r(" & index & ")", "8000FFFF Index out of range"
  Set m = found(index)
  CheckError "Set m = r(" & index & ")", "8000FFFF Index out of range"
  got = o.CheckText(t)(index).Start
  CheckError "o.CheckText(t)(" & index & ").Start", "8000FFFF Index out of range"
Next
CheckCall "r(2).Word after them", found(2).Word, "kiwi-kiwo"

' Lists a call cannot answer from: Suggest and CheckText fail with the code of the file error
' and a description that names the list (the folder shows as DIR); a custom list not made yet
' holds no words.
Dim fso, notes, lists, c, main
Set fso = CreateObject("Scripting.FileSystemObject")
Set notes = fso.CreateTextFile(dir & "\notes.txt", True)
notes.Write "These are notes, not a list of words."
notes.Close
main = dir & "\main.dic"
lists = Array( _
  Array("no main list", "", "", _
        "80070003 No main list: MainDictionary is empty and PathMainDict is not given"), _
  Array("a missing main list", dir & "\none.dic", "", _
        "80070002 Main list DIR\none.dic: File not found"), _
  Array("a main list in a missing folder", dir & "\no such folder\main.dic", "", _
        "80070003 Main list DIR\no such folder\main.dic: Invalid filename"), _
  Array("a folder as the main list", dir, "", "80070005 Main list DIR: File access denied"), _
  Array("a text as the main list", dir & "\notes.txt", "", _
        "8007000D Main list DIR\notes.txt: not a word list (size 37 bytes is not a multiple of 25)"), _
  Array("a text as the custom list", main, dir & "\notes.txt", _
        "8007000D Custom list 1 DIR\notes.txt: not a word list (size 37 bytes is not a multiple of 25)"), _
  Array("a custom list in a missing folder", main, dir & "\no such folder\cust.dic", _
        "80070003 Custom list 1 DIR\no such folder\cust.dic: Invalid filename"), _
  Array("a custom list not made yet", main, dir & "\later.dic", ""))
For Each c In lists
  o.MainDictionary = c(1)
  o.CustomDictionary = c(2)
  got = Listed(o.Suggest("banxna"))
  If c(3) = "" Then CheckCall "Suggest, " & c(0), got, "[0..1] banana bandana" _
  Else CheckError "Suggest, " & c(0), c(3)
  got = Misses("banxna", o.CheckText("banxna"))
  If c(3) = "" Then CheckCall "CheckText, " & c(0), got, "1: banxna@1+6" _
  Else CheckError "CheckText, " & c(0), c(3)
Next
' A list the call does not consult, and a call with nothing to look up, are no failure.
o.MainDictionary = main
o.CustomDictionary = dir & "\notes.txt"
CheckCall "Suggest, custom lists not used", Listed(o.Suggest("banxna", 3, False)), "[0..1] banana bandana"
CheckCall "CheckText, custom lists not used", Misses("kiwi", o.CheckText("kiwi", , False)), _
          "1: kiwi@1+4"
o.MainDictionary = ""
CheckCall "Suggest(empty), no main list", Listed(o.Suggest("")), "[0..-1]"
CheckCall "CheckText(empty), no main list", Misses("", o.CheckText("")), "0:"
' Paths given to the call are looked at as the properties are.
got = Listed(o.Suggest("banxna", , , dir & "\none.dic"))
CheckError "Suggest, PathMainDict missing", "80070002 Main list DIR\none.dic: File not found"
CheckCall "Suggest, PathCustDict2 not made yet", _
          Listed(o.Suggest("kiwo", , , main, dir & "\cust.dic", dir & "\later.dic")), "[0..0] kiwi"
got = Misses("kiwo", o.CheckText("kiwo", , , main, dir & "\cust.dic", dir & "\notes.txt"))
CheckError "CheckText, PathCustDict2 a text", _
           "8007000D Custom list 2 DIR\notes.txt: not a word list (size 37 bytes is not a multiple of 25)"

Set o = Nothing
WScript.Echo "done"
WScript.Quit failures
