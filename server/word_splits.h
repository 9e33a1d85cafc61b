// Two words run together: the ways a misspelling may be two listed words without the space or
// the hyphen between them. Single-byte text in code page 1251.
#pragma once

#include <string>
#include <vector>

namespace vb {

// One way to cut a word in two.
struct WordSplit {
  std::string left, right;
  bool letter_left_out = false;  // the cut also drops one of two equal letters at it
  // Whether the two are written with a hyphen: the right part a particle that Russian writes
  // with one (где-то, кто-либо, что-нибудь, скажи-ка), or the left one (кое-где), or из-за and
  // из-под.
  bool Hyphenated() const;
  // The two parts as one answer, joined by the hyphen or by a space.
  std::string Text() const;
};

// Every cut of `word` into two parts, each holding a letter and of at least two characters or
// one of the one-letter words of English and Russian (a, I; а, в, и, к, о, с, у, я); and where
// the characters on both sides of a cut are the same, the cut with one of them left out
// (вообщем: в общем).
std::vector<WordSplit> SplitsOf(const std::string& word);

}  // namespace vb
