// A JScript client of Verbarium.Orthavel: every member by name, with omitted and positional
// optional arguments, property writes and reads, and one failing call. Prints one line per
// check (those of orthavel.vbs but the error's source, which JScript does not expose) and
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

function flag(b) { return b ? -1 : 0; }

var o;
try {
  o = new ActiveXObject("Verbarium.Orthavel");
  check("create", 0, 0);
} catch (e) {
  check("create", e.number, 0);
  WScript.Quit(100);
}

checkCall("fresh MainDictionary", function () { return "[" + (o.MainDictionary || "") + "]"; }, "[]");
checkCall("fresh CustomDictionary", function () { return "[" + (o.CustomDictionary || "") + "]"; }, "[]");
o.MainDictionary = dir + "\\main.dic";
o.CustomDictionary = dir + "\\cust.dic";
checkCall("MainDictionary read back", function () { return flag(o.MainDictionary == dir + "\\main.dic") == -1 ? "True" : "False"; }, "True");
checkCall("CustomDictionary read back", function () { return flag(o.CustomDictionary == dir + "\\cust.dic") == -1 ? "True" : "False"; }, "True");

checkCall("AddWordToCustDictionary(apple)", function () { return flag(o.AddWordToCustDictionary("apple")); }, -1);
checkCall("AddWordToCustDictionary(banana, main)", function () { return flag(o.AddWordToCustDictionary("banana", dir + "\\main.dic")); }, -1);
checkCall("AddWordToCustDictionary(apple) again", function () { return flag(o.AddWordToCustDictionary("apple")); }, 0);

checkCall("CheckSpelling(banana)", function () { return flag(o.CheckSpelling("banana")); }, -1);
checkCall("CheckSpelling(Banana)", function () { return flag(o.CheckSpelling("Banana")); }, -1);
checkCall("CheckSpelling(apple)", function () { return flag(o.CheckSpelling("apple")); }, -1);
checkCall("CheckSpelling(apple, false)", function () { return flag(o.CheckSpelling("apple", false)); }, 0);
checkCall("CheckSpelling(apple, main only)", function () { return flag(o.CheckSpelling("apple", true, false, dir + "\\main.dic")); }, 0);
checkCall("CheckSpelling(APPLE, ignore case)", function () { return flag(o.CheckSpelling("APPLE", true, true)); }, -1);
checkCall("CheckSpelling(cherry)", function () { return flag(o.CheckSpelling("cherry")); }, 0);

checkCall("GetSpellingSuggestions(bananx)", function () { return o.GetSpellingSuggestions("bananx"); }, "banana");
checkCall("GetSpellingSuggestions(applx, false)", function () { return "[" + (o.GetSpellingSuggestions("applx", false) || "") + "]"; }, "[]");
checkCall("GetSpellingSuggestions(x)", function () { return "[" + (o.GetSpellingSuggestions("x") || "") + "]"; }, "[]");

checkCall("DeleteWordFromDictionary(apple)", function () { return flag(o.DeleteWordFromDictionary("apple")); }, -1);
checkCall("CheckSpelling(apple) after delete", function () { return flag(o.CheckSpelling("apple")); }, 0);
checkCall("DeleteWordFromDictionary(banana, false)", function () { return flag(o.DeleteWordFromDictionary("banana", false)); }, -1);

checkCall("AddWordToCustDictionary(cherry)", function () { return flag(o.AddWordToCustDictionary("cherry")); }, -1);
checkCall("GlueDictionaries()", function () { return flag(o.GlueDictionaries()); }, -1);
checkCall("CheckSpelling(cherry, false)", function () { return flag(o.CheckSpelling("cherry", false)); }, -1);

// Cyrillic words cross as UTF-16 and are kept in the ANSI code page (1251).
var slovo = "\u0441\u043b\u043e\u0432\u043e";
var capital = "\u0421" + slovo.substring(1);
var query = slovo.substring(0, 4) + "\u0430";
checkCall("AddWordToCustDictionary(cyrillic)", function () { return flag(o.AddWordToCustDictionary(slovo)); }, -1);
checkCall("CheckSpelling(capitalised cyrillic)", function () { return flag(o.CheckSpelling(capital)); }, -1);
checkCall("CheckSpelling(other cyrillic)", function () { return flag(o.CheckSpelling(query)); }, 0);
checkCall("GetSpellingSuggestions(cyrillic)", function () { return o.GetSpellingSuggestions(query) == slovo ? "True" : "False"; }, "True");

o.CustomDictionary = dir + "\\no such folder\\cust.dic";
try {
  o.AddWordToCustDictionary("word");
  check("failing call number", "none", "8000FFFF");
} catch (e) {
  check("failing call number", (e.number >>> 0).toString(16).toUpperCase(), "8000FFFF");
  check("failing call description", e.description, "Invalid filename");
  // A JScript error object carries no source; the VBScript client checks it.
}
checkCall("call after the failure", function () { return flag(o.CheckSpelling("cherry")); }, -1);

o = null;
WScript.Echo("done");
WScript.Quit(failures);
