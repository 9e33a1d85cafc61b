// Checks the words of a text with Verbarium.Orthavel, lists the suggestions for each word it
// does not know, and keeps a custom word list.
//
//   cscript //nologo check_text.js MAIN CUSTOM TEXT
//
// MAIN is the main word list, CUSTOM the custom word list (made when the first word is added),
// TEXT a text file in the system's ANSI code page (Windows-1251 on a Russian system).
function yesNo(value) { return value ? "yes" : "no"; }

// Prints every word of the text that the lists do not hold, with its line and column and the
// object's suggestions for it.
function checkText(speller, text, title) {
  // A word: letters (Latin, Cyrillic with Yo) and digits, with an inner hyphen or apostrophe.
  var letter = "[0-9A-Za-z\u0410-\u044F\u0401\u0451]";
  var lines = text.replace(/\r/g, "").split("\n");
  var unknown = 0;
  WScript.Echo(title);
  for (var i = 0; i < lines.length; i++) {
    var pattern = new RegExp(letter + "+(?:['-]" + letter + "+)*", "g");
    var m;
    while ((m = pattern.exec(lines[i])) != null) {
      var word = m[0];
      if (speller.CheckSpelling(word)) continue;
      unknown++;
      var suggestions = speller.GetSpellingSuggestions(word) || "(no suggestions)";
      WScript.Echo((i + 1) + ":" + (m.index + 1) + ": " + word + " -> " + suggestions);
    }
  }
  WScript.Echo(unknown + " words not found");
}

function main() {
  var args = WScript.Arguments;
  if (args.length != 3) {
    WScript.Echo("usage: cscript //nologo check_text.js MAIN CUSTOM TEXT");
    return 2;
  }
  var speller;
  try {
    speller = new ActiveXObject("Verbarium.Orthavel");
  } catch (e) {
    WScript.Echo("Verbarium.Orthavel cannot be created (error " +
                 (e.number >>> 0).toString(16).toUpperCase() +
                 "): is Lexivox.dll registered for this bitness?");
    return 3;
  }
  try {
    speller.MainDictionary = args(0);
    speller.CustomDictionary = args(1);
    var text = new ActiveXObject("Scripting.FileSystemObject").OpenTextFile(args(2), 1).ReadAll();
    checkText(speller, text, "First check:");
    WScript.Echo("Adding Verbarium to the custom list: " +
                 yesNo(speller.AddWordToCustDictionary("Verbarium")));
    WScript.Echo("Adding it again: " + yesNo(speller.AddWordToCustDictionary("Verbarium")));
    checkText(speller, text, "Check with the custom list:");
    // Not in the main list, so it goes from the custom list (which is deleted once empty).
    WScript.Echo("Removing Verbarium again: " +
                 yesNo(speller.DeleteWordFromDictionary("Verbarium")));
  } catch (e) {
    // The object's failures arrive as exceptions with its error text.
    WScript.Echo("failed: error " + (e.number >>> 0).toString(16).toUpperCase() + " " +
                 e.description);
    return 3;
  }
  return 0;
}

WScript.Quit(main());
