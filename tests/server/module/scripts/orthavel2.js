// A JScript client of Verbarium.Orthavel.2: ranked suggestions read through VBArray, the check
// of a text walked with an Enumerator and by index, its positions checked against the text
// (JScript's substr, as VBScript's Mid takes them), with characters outside code page 1251 and
// outside the Basic Multilingual Plane; then a failing call. Prints one line per check and
// quits with the number of failed checks.
// Argument: a fresh, empty folder for the word lists.
var failures = 0;
var dir = WScript.Arguments(0);

function check(label, actual, expected) {
  WScript.Echo(label + ": " + actual);
  if (String(actual) != String(expected)) failures++;
}

// Runs f and checks its value; a failure prints its code and description instead.
function checkCall(label, f, expected) {
  var value;
  try {
    value = f();
  } catch (e) {
    value = "error " + (e.number >>> 0).toString(16).toUpperCase() + " " + e.description.split(dir).join("DIR");
    if (e.source != undefined && e.source != "Verbarium.Orthavel.2") value += " from " + e.source;
  }
  check(label, value, expected);
}

// The suggestions as one line.
function listed(r) {
  var words = new VBArray(r);
  return "[" + words.lbound() + ".." + words.ubound() + "] " + words.toArray().join(" ");
}

// The misses of a text: word@start+length, "!" after one that the text disagrees with.
function misses(text, found) {
  var out = found.Count + ":";
  for (var e = new Enumerator(found); !e.atEnd(); e.moveNext()) {
    var m = e.item();
    out += " " + ascii(m.Word) + "@" + m.Start + "+" + m.Length;
    if (text.substr(m.Start - 1, m.Length) != m.Word) out += "!";
  }
  return out;
}

// A word with every character outside ASCII as \uXXXX, so that the output stays ASCII.
function ascii(word) {
  return word.replace(/[^\x20-\x7e]/g, function (c) {
    return "\\u" + ("000" + c.charCodeAt(0).toString(16)).slice(-4);
  });
}

// A word as its UTF-16 code units.
function codes(word) {
  var out = [];
  for (var i = 0; i < word.length; i++) out.push(word.charCodeAt(i).toString(16));
  return out.join(".");
}

var o;
try {
  o = new ActiveXObject("Verbarium.Orthavel.2");
  check("create", 0, 0);
} catch (e) {
  check("create", e.number, 0);
  WScript.Quit(100);
}

o.MainDictionary = dir + "\\main.dic";
o.CustomDictionary = dir + "\\cust.dic";
var words = ["banana", "bandana", "the", "and", "apple", "cafe", "\u0441\u043b\u043e\u0432\u043e"];
for (var i = 0; i < words.length; i++) o.AddWordToCustDictionary(words[i], dir + "\\main.dic");
checkCall("AddWordToCustDictionary(kiwi)", function () { return o.AddWordToCustDictionary("kiwi") ? -1 : 0; }, -1);

checkCall("Suggest(banxna)", function () { return listed(o.Suggest("banxna")); }, "[0..1] banana bandana");
checkCall("Suggest(abnana)", function () { return listed(o.Suggest("abnana")); }, "[0..1] banana bandana");
checkCall("Suggest(banana, 2)", function () { return listed(o.Suggest("banana", 2)); }, "[0..1] banana bandana");
checkCall("Suggest(banana, 0)", function () { return listed(o.Suggest("banana", 0)); }, "[0..-1] ");
checkCall("Suggest(kiwo, 10, false)", function () { return listed(o.Suggest("kiwo", 10, false)); }, "[0..-1] ");
checkCall("Suggest(kiwo)", function () { return listed(o.Suggest("kiwo")); }, "[0..0] kiwi");
checkCall("Suggest(cyrillic)", function () { return codes(new VBArray(o.Suggest("\u0441\u043b\u043e\u0432\u0430")).toArray()[0]); }, "441.43b.43e.432.43e");
// A letter outside the code page stands for an unknown letter: the words one letter off are
// the answer.
checkCall("Suggest(caf-e-macron)", function () { return codes(new VBArray(o.Suggest("caf\u0113")).toArray().join(" ")); }, "63.61.66.65");

// Code page 1251 holds neither e-acute nor e-macron: a word with a letter the code page lacks
// is never found. A character outside the Basic Multilingual Plane splits words and counts two
// positions, as in the text itself.
var t = "The caf\u00e9 and caf\u0113, \ud83d\ude00banxna kiwi-kiwo 1990-\u0441\u043b\u043e\u0432\u043e";
checkCall("CheckText(outside the code page)", function () { return misses(t, o.CheckText(t)); },
          "4: caf\\u00e9@5+4 caf\\u0113@14+4 banxna@22+6 kiwi-kiwo@29+9");
checkCall("CheckText(...).Item(2).Word", function () { return ascii(o.CheckText(t).Item(2).Word); }, "caf\\u0113");
checkCall("CheckText(...)(4).Start", function () { return o.CheckText(t)(4).Start; }, 29);
checkCall("CheckText(nothing)", function () { return misses("", o.CheckText("")); }, "0:");

// A bad index, through Item and through the default member: the documented error each way.
var r = o.CheckText(t);
var bad = [0, 5, -1];
for (var i = 0; i < bad.length; i++) {
  var n = bad[i];
  checkCall("r.Item(" + n + ").Word", function () { return r.Item(n).Word; }, "error 8000FFFF Index out of range");
  checkCall("r(" + n + ").Word", function () { return r(n).Word; }, "error 8000FFFF Index out of range");
  checkCall("r(" + n + ")", function () { return r(n); }, "error 8000FFFF Index out of range");
}
checkCall("r(4).Word after them", function () { return r(4).Word; }, "kiwi-kiwo");

o.CustomDictionary = dir + "\\no such folder\\cust.dic";
checkCall("failing call", function () { return o.AddWordToCustDictionary("word"); }, "error 8000FFFF Invalid filename");
o.CustomDictionary = dir + "\\cust.dic";
checkCall("call after the failure", function () { return listed(o.Suggest("banxna")); }, "[0..1] banana bandana");

// A letter outside code page 1251 in a list: AddWordToCustDictionary("caf\u00e9") stores "caf?".
// The members the second class shares with the first keep the first class's answers (the word
// is found, and offered by position); its own members never find it and never offer it.
checkCall("AddWordToCustDictionary(caf-e-acute)", function () { return o.AddWordToCustDictionary("caf\u00e9", dir + "\\main.dic"); }, true);
checkCall("CheckSpelling(caf-e-diaeresis)", function () { return o.CheckSpelling("caf\u00eb"); }, true);
checkCall("GetSpellingSuggestions(cafe)", function () { return o.GetSpellingSuggestions("cafe"); }, "caf?");
checkCall("CheckText(caf-e-acute, caf-e-diaeresis)", function () { return misses("caf\u00e9 caf\u00eb", o.CheckText("caf\u00e9 caf\u00eb")); },
          "2: caf\\u00e9@1+4 caf\\u00eb@6+4");
checkCall("Suggest(caf-e-acute)", function () { return listed(o.Suggest("caf\u00e9")); }, "[0..0] cafe");
checkCall("Suggest(cafe)", function () { return listed(o.Suggest("cafe")); }, "[0..0] cafe");

// Lists a call cannot answer from: the file error's code and a description naming the list.
var fso = new ActiveXObject("Scripting.FileSystemObject");
var notes = fso.CreateTextFile(dir + "\\notes.txt", true);
notes.Write("These are notes, not a list of words.");
notes.Close();
var lists = [
  ["no main list", "", "", "error 80070003 No main list: MainDictionary is empty and PathMainDict is not given"],
  ["a missing main list", dir + "\\none.dic", "", "error 80070002 Main list DIR\\none.dic: File not found"],
  ["a text as the custom list", dir + "\\main.dic", dir + "\\notes.txt",
   "error 8007000D Custom list 1 DIR\\notes.txt: not a word list (size 37 bytes is not a multiple of 25)"],
  ["a custom list not made yet", dir + "\\main.dic", dir + "\\later.dic", "[0..1] banana bandana/1: banxna@1+6"]];
for (var i = 0; i < lists.length; i++) {
  o.MainDictionary = lists[i][1];
  o.CustomDictionary = lists[i][2];
  var want = lists[i][3].split("/");
  checkCall("Suggest, " + lists[i][0], function () { return listed(o.Suggest("banxna")); }, want[0]);
  checkCall("CheckText, " + lists[i][0], function () { return misses("banxna", o.CheckText("banxna")); }, want[want.length - 1]);
}

o = null;
WScript.Echo("done");
WScript.Quit(failures);
