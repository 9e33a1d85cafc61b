#include "sound_key.h"

#include <cstring>

#include "letter_case.h"

namespace vb {
namespace {

// Code page 1251, small letters.
constexpr unsigned char kA = 0xE0, kB = 0xE1, kV = 0xE2, kG = 0xE3, kD = 0xE4, kE = 0xE5,
                        kZh = 0xE6, kZ = 0xE7, kI = 0xE8, kJ = 0xE9, kK = 0xEA, kL = 0xEB,
                        kN = 0xED, kO = 0xEE, kP = 0xEF, kR = 0xF0, kS = 0xF1, kT = 0xF2, kU = 0xF3,
                        kF = 0xF4, kTs = 0xF6, kCh = 0xF7, kSh = 0xF8, kShch = 0xF9, kHard = 0xFA,
                        kY = 0xFB, kSoft = 0xFC, kEh = 0xFD, kYu = 0xFE, kYa = 0xFF, kYo = 0xB8;

bool IsCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// Replaces every `from` in *s, left to right, by `to`.
void ReplaceAll(std::string* s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s->find(from, at)) != std::string::npos; at += to.size())
    s->replace(at, from.size(), to);
}

std::string Bytes(std::initializer_list<unsigned char> letters) {
  return std::string(letters.begin(), letters.end());
}

std::string WithoutDoubles(const std::string& s) {
  std::string out;
  for (char c : s)
    if (out.empty() || out.back() != c) out += c;
  return out;
}

std::string RussianKey(std::string s) {
  std::string kept;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kSoft || b == kHard) continue;  // they change a sound, they are not one
    kept += static_cast<char>(b == kYo ? kE : b);
  }
  s = kept;
  // After ж, ш, щ and ч an о is heard as ё is (щёки, жёлтый), and -ого, -его end in в.
  for (size_t i = 1; i < s.size(); ++i) {
    const auto before = static_cast<unsigned char>(s[i - 1]);
    if (static_cast<unsigned char>(s[i]) == kO &&
        (before == kZh || before == kSh || before == kShch || before == kCh))
      s[i] = static_cast<char>(kE);
  }
  if (s.size() >= 3 && static_cast<unsigned char>(s[s.size() - 2]) == kG &&
      static_cast<unsigned char>(s.back()) == kO &&
      (static_cast<unsigned char>(s[s.size() - 3]) == kO ||
       static_cast<unsigned char>(s[s.size() - 3]) == kE))
    s[s.size() - 2] = static_cast<char>(kV);
  // Clusters written otherwise than they sound: the longer ones first, as they hold shorter.
  const std::string clusters[][2] = {
      {Bytes({kV, kS, kT, kV}), Bytes({kS, kT, kV})},  // вств: здравствуйте
      {Bytes({kN, kD, kS, kK}), Bytes({kN, kS, kK})},  // ндск
      {Bytes({kN, kT, kS, kK}), Bytes({kN, kS, kK})},  // нтск
      {Bytes({kS, kT, kN}), Bytes({kS, kN})},          // стн: лестница
      {Bytes({kZ, kD, kN}), Bytes({kZ, kN})},          // здн: поздно
      {Bytes({kS, kT, kL}), Bytes({kS, kL})},          // стл: счастливый
      {Bytes({kL, kN, kTs}), Bytes({kN, kTs})},        // лнц: солнце
      {Bytes({kR, kD, kTs}), Bytes({kR, kTs})},        // рдц: сердце
      {Bytes({kR, kD, kCh}), Bytes({kR, kCh})},        // рдч
      {Bytes({kS, kCh}), Bytes({kShch})},              // сч: счастье
      {Bytes({kZ, kCh}), Bytes({kShch})},              // зч
      {Bytes({kZh, kCh}), Bytes({kShch})},             // жч
      {Bytes({kT, kS}), Bytes({kTs})},                 // тс: учиться, детский
      {Bytes({kD, kS}), Bytes({kTs})},                 // дс
      {Bytes({kT, kTs}), Bytes({kTs})},                // тц
      {Bytes({kT, kCh}), Bytes({kCh})},                // тч: лётчик
      {Bytes({kCh, kT}), Bytes({kSh, kT})},            // чт: что
      {Bytes({kCh, kN}), Bytes({kSh, kN})},            // чн: конечно
  };
  for (const auto& cluster : clusters) ReplaceAll(&s, cluster[0], cluster[1]);
  // Unstressed vowels: о as а, е, я, э, ы and й as и, ю as у.
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kO) c = static_cast<char>(kA);
    if (b == kE || b == kYa || b == kEh || b == kY || b == kJ) c = static_cast<char>(kI);
    if (b == kYu) c = static_cast<char>(kU);
  }
  // A voiced consonant of a pair sounds voiceless at the end and before a consonant, and a
  // voiceless one voiced before a voiced one: before a consonant or at the end each pair is one.
  const unsigned char voiced[] = {kB, kV, kG, kD, kZh, kZ};
  const unsigned char voiceless[] = {kP, kF, kK, kT, kSh, kS};
  for (size_t i = 0; i < s.size(); ++i) {
    const bool before_vowel = i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) == kA ||
                                                   static_cast<unsigned char>(s[i + 1]) == kI ||
                                                   static_cast<unsigned char>(s[i + 1]) == kU);
    if (before_vowel) continue;
    for (size_t p = 0; p < sizeof voiced; ++p)
      if (static_cast<unsigned char>(s[i]) == voiced[p]) s[i] = static_cast<char>(voiceless[p]);
  }
  return WithoutDoubles(s);
}

bool IsVowel(char c) { return c != 0 && std::strchr("aeiou", c) != nullptr; }

std::string EnglishKey(const std::string& word) {
  std::string w;
  for (char c : word)
    if (c >= 'a' && c <= 'z') w += c;
  // Silent first letters.
  for (const char* lead : {"kn", "gn", "pn", "wr", "ae"})
    if (w.compare(0, 2, lead) == 0) w.erase(0, 1);
  if (!w.empty() && w[0] == 'x') w[0] = 's';
  if (w.compare(0, 2, "wh") == 0) w.erase(1, 1);
  auto at = [&w](size_t i) -> char { return i < w.size() ? w[i] : 0; };
  auto front_vowel = [](char c) { return c == 'e' || c == 'i' || c == 'y'; };
  std::string key;
  for (size_t i = 0; i < w.size(); ++i) {
    const char c = w[i], next = at(i + 1), before = i > 0 ? w[i - 1] : 0;
    if (c == before && c != 'c') continue;  // a double letter is one sound
    switch (c) {
      case 'a':
      case 'e':
      case 'i':
      case 'o':
      case 'u':
        if (i == 0) key += 'A';
        break;
      case 'b':
        if (!(before == 'm' && i + 1 == w.size())) key += 'B';  // dumb
        break;
      case 'c':
        if (next == 'h' || (next == 'i' && at(i + 2) == 'a')) {
          key += before == 's' ? 'K' : 'X';  // school; church, special
        } else if (front_vowel(next)) {
          if (before != 's') key += 'S';  // science
        } else {
          key += 'K';
        }
        break;
      case 'd':
        key += next == 'g' && front_vowel(at(i + 2)) ? 'J' : 'T';
        break;
      case 'g':
        if (next == 'h') {
          const bool end = i + 2 == w.size();
          if (end && (before == 'u' || before == 'a') && i >= 2 && IsVowel(w[i - 2]))
            key += 'F';  // enough, laugh
          else if (!end && IsVowel(at(i + 2)) && i == 0)
            key += 'K';  // ghost
          ++i;
        } else if (next == 'n' && (i + 2 == w.size() || w.compare(i + 1, 3, "ned") == 0)) {
          // sign, signed
        } else if (front_vowel(next) && before != 'g') {
          key += 'J';
        } else if (before != 'd' || !front_vowel(next)) {
          key += 'K';
        }
        break;
      case 'h':
        if (IsVowel(next) && !std::strchr("cgpst", before == 0 ? ' ' : before)) key += 'H';
        break;
      case 'k':
        if (before != 'c') key += 'K';
        break;
      case 'p':
        key += next == 'h' ? 'F' : 'P';
        break;
      case 'q':
        // qu before a vowel is heard as kw (quick, equal), but not in a closing -que (unique).
        key += 'K';
        if (next == 'u' && IsVowel(at(i + 2)) && !(at(i + 2) == 'e' && i + 3 == w.size()))
          key += 'W';
        break;
      case 's':
        key += next == 'h' || (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')) ? 'X' : 'S';
        break;
      case 't':
        if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a'))
          key += 'X';  // nation
        else if (next == 'h')
          key += '0';
        else if (!(next == 'c' && at(i + 2) == 'h'))
          key += 'T';
        break;
      case 'v':
        key += 'F';
        break;
      case 'w':
        if (IsVowel(next)) key += 'W';
        break;
      case 'y':
        // A consonant only before a vowel and not after a consonant (yes, beyond); after one it
        // is a vowel (dying, crying).
        if (IsVowel(next) && (before == 0 || IsVowel(before))) key += 'Y';
        break;
      case 'x':
        key += "KS";
        break;
      case 'z':
        key += 'S';
        break;
      default:
        key += static_cast<char>(c - 'a' + 'A');
    }
  }
  return WithoutDoubles(key);
}

}  // namespace

std::string SoundKey(const std::string& word) {
  std::string lower;
  bool cyrillic = false;
  for (char c : word) {
    const unsigned char b = SystemLower(static_cast<unsigned char>(c));
    cyrillic = cyrillic || IsCyrillic(b);
    lower += static_cast<char>(b);
  }
  if (!cyrillic) return EnglishKey(lower);
  std::string letters;
  for (char c : lower)
    if (IsCyrillic(static_cast<unsigned char>(c))) letters += c;
  return RussianKey(letters);
}

bool KeyHoldsVowels(const std::string& key) {
  for (char c : key)
    if (IsCyrillic(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace vb
