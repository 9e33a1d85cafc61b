// The sound keys: words that are spoken alike share one, in Russian and in English, and words
// that differ in a sound do not; the rank file's place beside its list.
#include "sound_key.h"

#include <gtest/gtest.h>

#include <string>

#include "rank_file.h"

namespace vb::test {
namespace {

// UTF-8 Russian as code page 1251 (the small letters and ё), ASCII as it is.
std::string Cp(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const unsigned u = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    out += u == 0x451 ? '\xB8' : static_cast<char>(0xC0 + (u - 0x410));
  }
  return out;
}

TEST(SoundKey, WordsSpokenAlikeShareTheirKey) {
  const char* const alike[][2] = {
      {"сдесь", "здесь"},               // voiced and voiceless before a consonant
      {"зделать", "сделать"},           //
      {"извени", "извини"},             // е/и unstressed
      {"карова", "корова"},             // о/а
      {"здраствуйте", "здравствуйте"},  // вств
      {"лесница", "лестница"},          // стн
      {"сонце", "солнце"},              // лнц
      {"щастье", "счастье"},            // сч as щ, ь left out
      {"учится", "учиться"},            // тся, ться
      {"хлеп", "хлеб"},                 // at the end
      {"ёлка", "елка"},                 //
      {"Карова", "корова"},             // the case of a letter is no sound
      {"ищо", "ещё"},                   // о after a hissing letter as ё
      {"жолтый", "жёлтый"},             //
      {"ево", "его"},                   // г of -ого, -его as в
      {"красново", "красного"},         //
      {"што", "что"},                   // чт, чн
      {"конешно", "конечно"},           //
      {"seperate", "separate"},         // English vowels inside a word
      {"recieve", "receive"},           //
      {"enuff", "enough"},              // gh at the end after ou
      {"fisicle", "physical"},          // ph, soft and hard c, y
      {"nite", "knight"},               // kn, gh before a consonant
      {"rite", "write"},                // wr
      {"sience", "science"},            // sc before e
      {"nashun", "nation"},             // tio
      {"dieing", "dying"},              // y after a consonant is a vowel
      {"lieing", "lying"},              //
      {"kwik", "quick"},                // qu before a vowel as kw
      {"kwodlybets", "quodlibets"},     //
      {"unik", "unique"},               // but not a closing -que
  };
  for (const auto& pair : alike)
    EXPECT_EQ(SoundKey(Cp(pair[0])), SoundKey(Cp(pair[1]))) << pair[0] << " " << pair[1];
  const char* const unlike[][2] = {
      {"дом", "том"},   // voiced and voiceless before a vowel are two sounds
      {"мышь", "мыс"},  //
      {"cat", "bat"},   //
      {"ship", "sip"},  // sh
      {"thin", "tin"},  // th
      {"yet", "et"},    // y before a vowel at the start is a consonant
  };
  for (const auto& pair : unlike)
    EXPECT_NE(SoundKey(Cp(pair[0])), SoundKey(Cp(pair[1]))) << pair[0] << " " << pair[1];
  EXPECT_EQ("", SoundKey("1234"));
  EXPECT_EQ("", SoundKey(""));
}

TEST(RankFile, LiesBesideItsList) {
  EXPECT_EQ("lists/ru_RU.rank", RankFilePath("lists/ru_RU.dic"));
  EXPECT_EQ("ru_RU.rank", RankFilePath("ru_RU.dic"));
  EXPECT_EQ("lists/words.rank", RankFilePath("lists/words"));
  EXPECT_EQ("lists.d/words.rank", RankFilePath("lists.d/words"));
  EXPECT_EQ("C:\\Lists\\main.txt.rank", RankFilePath("C:\\Lists\\main.txt"));
  EXPECT_EQ("main.dic.bak.rank", RankFilePath("main.dic.bak"));
}

}  // namespace
}  // namespace vb::test
