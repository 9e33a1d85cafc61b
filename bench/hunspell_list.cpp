// The peer of `dictool check` for timing a whole text, for the benchmark only: what `hunspell
// -l -d ru_RU` does, through Hunspell's library with the system's ru_RU dictionary. Reads UTF-8
// text on standard input and prints each word that Hunspell does not accept, one a line. The
// words are split as `dictool check` splits them, so that both are asked the same words.
#include <cstdio>
#include <hunspell.hxx>
#include <iostream>
#include <iterator>
#include <string>

#include "text_words.h"
#include "utf8.h"

int main(int argc, char** argv) {
  const std::string dictionary = argc > 1 ? argv[1] : "/usr/share/hunspell/ru_RU";
  Hunspell hunspell((dictionary + ".aff").c_str(), (dictionary + ".dic").c_str());
  const std::string input{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
  vb::WideString text;
  if (!vb::Utf8ToWide(input, &text)) {
    std::fprintf(stderr, "hunspell_list: the text is not UTF-8\n");
    return 3;
  }
  std::string out;
  for (const vb::TextSpan& span : vb::SplitTextWords(text)) {
    const std::string word = vb::WideToUtf8(text.substr(span.start - 1, span.length));
    if (!hunspell.spell(word)) out += word + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
