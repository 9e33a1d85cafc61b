// Makes the rank file of a word list (server/rank_file.h): its words by sound and, when a file
// of commonness is given, how common each is.
//
//   rank_file LIST OUT [COMMONNESS]
//
// COMMONNESS holds lines "word<TAB>n" in code page 1251, n from 1 (the commonest words) to 5;
// a word of the list takes the value of its own line, or failing that of its form in small
// letters; a word of no line is not known. Exit status 3 when a file cannot be read or written.
#include "rank_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "letter_case.h"
#include "record.h"

namespace {

bool ReadAll(const char* path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: rank_file LIST OUT [COMMONNESS]\n");
    return 2;
  }
  std::string records;
  if (!ReadAll(argv[1], &records) || records.size() % vb::kRecordSize != 0) {
    std::fprintf(stderr, "rank_file: %s: cannot be read as a word list\n", argv[1]);
    return 3;
  }
  const size_t count = records.size() / vb::kRecordSize;
  std::vector<unsigned char> commonness;
  size_t known = 0;
  if (argc == 4) {
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "rank_file: %s: cannot be read\n", argv[3]);
      return 3;
    }
    std::unordered_map<std::string, int> values, lowered;
    for (std::string line; std::getline(in, line);) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const int value = std::atoi(line.c_str() + tab + 1);
      if (value < 1 || value > vb::kRarest) continue;
      const std::string word = line.substr(0, tab);
      for (auto* table : {&values, &lowered}) {
        const std::string key = table == &values ? word : vb::SystemLowerText(word);
        const auto at = table->find(key);
        if (at == table->end() || at->second > value) (*table)[key] = value;
      }
    }
    commonness.assign(count, 0);
    for (size_t r = 0; r < count; ++r) {
      const std::string word = vb::RecordWord(records.data() + r * vb::kRecordSize);
      auto at = values.find(word);
      if (at == values.end()) {
        at = lowered.find(vb::SystemLowerText(word));
        if (at == lowered.end()) continue;
      }
      commonness[r] = static_cast<unsigned char>(at->second);
      ++known;
    }
  }
  const std::string file = vb::MakeRankFile(records, commonness);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "rank_file: %s: cannot be written\n", argv[2]);
    return 3;
  }
  std::printf("%s: %zu words, %zu of them of known commonness\n", argv[2], count, known);
  return 0;
}
