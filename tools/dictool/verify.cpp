/*
 * Goes once through the bytes of a list and describes what breaks its format. Each record is
 * tested alone for its length byte and zero padding, then compared with the word before it, so one
 * record can give two problems. An incomplete tail is reported last.
 */
#include "verify.h"

#include "textlist.h"
#include "wordlist.h"

namespace vb {
namespace {

std::string Quoted(const std::string& word) { return "\"" + WordToUtf8(word) + "\""; }

}  // namespace

ListReport VerifyList(const std::string& bytes, size_t kept) {
  ListReport report;
  report.records = static_cast<int64_t>(bytes.size() / kRecordSize);
  report.tail_bytes = static_cast<int64_t>(bytes.size() % kRecordSize);
  auto add = [&](int64_t record, std::string what) {
    ++report.problem_count;
    if (report.problems.size() < kept) report.problems.push_back({record, std::move(what)});
  };
  std::string previous;
  for (int64_t n = 0; n < report.records; ++n) {
    const char* record = bytes.data() + n * kRecordSize;
    const unsigned length = static_cast<unsigned char>(record[0]);
    if (length > static_cast<unsigned>(kMaxWordLength)) {
      add(n + 1, "length byte " + std::to_string(length) + " is over 24");
    } else {
      // A word of length 3 fills record[1] to record[3], so the check starts at record[4],
      // reported as byte 5 counted from 1. One report per record is enough.
      for (int k = static_cast<int>(length); k < kMaxWordLength; ++k) {
        if (record[1 + k] != 0) {
          add(n + 1, "byte " + std::to_string(k + 2) + " after the word is not zero");
          break;
        }
      }
    }
    const std::string word = RecordWord(record);
    // `n` counts from 0, so it is also the number, from 1, of the record before.
    if (n > 0) {
      const int order = CompareWords(previous, word);
      if (order == 0) {
        add(n + 1, "duplicate of record " + std::to_string(n) + " " + Quoted(word));
      } else if (order > 0) {
        add(n + 1,
            Quoted(word) + " sorts before record " + std::to_string(n) + " " + Quoted(previous));
      }
    }
    // Replaced even when out of order: in a, z, b, c only b is reported.
    previous = word;
  }
  if (report.tail_bytes != 0) {
    add(0, "incomplete last record: " + std::to_string(report.tail_bytes) + " bytes after record " +
               std::to_string(report.records));
  }
  return report;
}

}  // namespace vb
