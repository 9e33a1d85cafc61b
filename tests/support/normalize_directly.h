// The normalisation of a suggestion text step by step, as first written: the reference that the
// tests hold the fast normalisation to, and the benchmark's comparison.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "wordlist.h"

// Split, blank every later repeat, sort by neighbour swaps until a pass swaps nothing, join.
inline std::string NormalizeDirectly(const std::string& list) {
  std::vector<std::string> items;
  std::string rest = list;
  while (!rest.empty()) {
    const size_t sep = rest.find(", ");
    const std::string item = sep == std::string::npos ? rest : rest.substr(0, sep);
    items.push_back(item.substr(0, 24));
    rest.erase(0, sep == std::string::npos ? rest.size() : item.size() + 2);
  }
  for (size_t i = 0; i + 1 < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[j] == items[i]) items[j] = " ";
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      if (vb::CompareWords(items[i], items[i + 1]) > 0) {
        std::swap(items[i], items[i + 1]);
        swapped = true;
      }
    }
  }
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == " ") continue;
    joined += items[i];
    if (i + 1 < items.size()) joined += ", ";
  }
  return joined;
}
