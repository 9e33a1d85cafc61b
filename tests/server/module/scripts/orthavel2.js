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
    value = "error " + (e.number >>> 0).toString(16).toUpperCase() + " " + e.description;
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

checkCall("Suggest(banxna)", function () { return listed(o.Suggest("banxna")); }, "[0..0] banana");
checkCall("Suggest(abnana)", function () { return listed(o.Suggest("abnana")); }, "[0..0] banana");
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

checkCall("bad index", function () { return o.CheckText(t).Item(0).Word; }, "error 8000FFFF Index out of range");
o.CustomDictionary = dir + "\\no such folder\\cust.dic";
checkCall("failing call", function () { return o.AddWordToCustDictionary("word"); }, "error 8000FFFF Invalid filename");
checkCall("call after the failure", function () { return listed(o.Suggest("banxna")); }, "[0..0] banana");

o = null;
WScript.Echo("done");
WScript.Quit(failures);
