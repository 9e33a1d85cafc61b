#include "irregular_past.h"

#include <unordered_map>

namespace vb {
namespace {

struct Verb {
  const char* base;
  const char* past;
  const char* participle;  // nullptr where it is the past
};

// The verbs of irregular forms in everyday writing. A verb whose regular form is a word as well
// (hanged, lied, learned, dreamed, showed) is left out: that form is no misspelling.
const Verb kVerbs[] = {
    {"arise", "arose", "arisen"},
    {"awake", "awoke", "awoken"},
    {"bear", "bore", "borne"},
    {"beat", "beat", "beaten"},
    {"become", "became", "become"},
    {"begin", "began", "begun"},
    {"bend", "bent", nullptr},
    {"bet", "bet", nullptr},
    {"bind", "bound", nullptr},
    {"bite", "bit", "bitten"},
    {"bleed", "bled", nullptr},
    {"blow", "blew", "blown"},
    {"break", "broke", "broken"},
    {"breed", "bred", nullptr},
    {"bring", "brought", nullptr},
    {"build", "built", nullptr},
    {"burst", "burst", nullptr},
    {"buy", "bought", nullptr},
    {"cast", "cast", nullptr},
    {"catch", "caught", nullptr},
    {"choose", "chose", "chosen"},
    {"cling", "clung", nullptr},
    {"come", "came", "come"},
    {"cost", "cost", nullptr},
    {"creep", "crept", nullptr},
    {"cut", "cut", nullptr},
    {"deal", "dealt", nullptr},
    {"dig", "dug", nullptr},
    {"do", "did", "done"},
    {"draw", "drew", "drawn"},
    {"drink", "drank", "drunk"},
    {"drive", "drove", "driven"},
    {"eat", "ate", "eaten"},
    {"fall", "fell", "fallen"},
    {"feed", "fed", nullptr},
    {"feel", "felt", nullptr},
    {"fight", "fought", nullptr},
    {"find", "found", nullptr},
    {"flee", "fled", nullptr},
    {"fling", "flung", nullptr},
    {"fly", "flew", "flown"},
    {"forbid", "forbade", "forbidden"},
    {"foresee", "foresaw", "foreseen"},
    {"forget", "forgot", "forgotten"},
    {"forgive", "forgave", "forgiven"},
    {"freeze", "froze", "frozen"},
    {"get", "got", "gotten"},
    {"give", "gave", "given"},
    {"go", "went", "gone"},
    {"grind", "ground", nullptr},
    {"grow", "grew", "grown"},
    {"have", "had", nullptr},
    {"hear", "heard", nullptr},
    {"hide", "hid", "hidden"},
    {"hit", "hit", nullptr},
    {"hold", "held", nullptr},
    {"hurt", "hurt", nullptr},
    {"keep", "kept", nullptr},
    {"kneel", "knelt", nullptr},
    {"know", "knew", "known"},
    {"lay", "laid", nullptr},
    {"lead", "led", nullptr},
    {"leave", "left", nullptr},
    {"lend", "lent", nullptr},
    {"let", "let", nullptr},
    {"lose", "lost", nullptr},
    {"make", "made", nullptr},
    {"mean", "meant", nullptr},
    {"meet", "met", nullptr},
    {"mistake", "mistook", "mistaken"},
    {"overcome", "overcame", "overcome"},
    {"overtake", "overtook", "overtaken"},
    {"pay", "paid", nullptr},
    {"put", "put", nullptr},
    {"quit", "quit", nullptr},
    {"read", "read", nullptr},
    {"ride", "rode", "ridden"},
    {"ring", "rang", "rung"},
    {"rise", "rose", "risen"},
    {"run", "ran", "run"},
    {"say", "said", nullptr},
    {"see", "saw", "seen"},
    {"seek", "sought", nullptr},
    {"sell", "sold", nullptr},
    {"send", "sent", nullptr},
    {"set", "set", nullptr},
    {"shake", "shook", "shaken"},
    {"shoot", "shot", nullptr},
    {"shrink", "shrank", "shrunk"},
    {"shut", "shut", nullptr},
    {"sing", "sang", "sung"},
    {"sink", "sank", "sunk"},
    {"sit", "sat", nullptr},
    {"sleep", "slept", nullptr},
    {"slide", "slid", nullptr},
    {"speak", "spoke", "spoken"},
    {"spend", "spent", nullptr},
    {"spin", "spun", nullptr},
    {"spit", "spat", nullptr},
    {"split", "split", nullptr},
    {"spread", "spread", nullptr},
    {"spring", "sprang", "sprung"},
    {"stand", "stood", nullptr},
    {"steal", "stole", "stolen"},
    {"stick", "stuck", nullptr},
    {"sting", "stung", nullptr},
    {"stink", "stank", "stunk"},
    {"strike", "struck", nullptr},
    {"string", "strung", nullptr},
    {"strive", "strove", "striven"},
    {"swear", "swore", "sworn"},
    {"sweep", "swept", nullptr},
    {"swim", "swam", "swum"},
    {"swing", "swung", nullptr},
    {"take", "took", "taken"},
    {"teach", "taught", nullptr},
    {"tear", "tore", "torn"},
    {"tell", "told", nullptr},
    {"think", "thought", nullptr},
    {"throw", "threw", "thrown"},
    {"understand", "understood", nullptr},
    {"undertake", "undertook", "undertaken"},
    {"upset", "upset", nullptr},
    {"wake", "woke", "woken"},
    {"wear", "wore", "worn"},
    {"weep", "wept", nullptr},
    {"win", "won", nullptr},
    {"withdraw", "withdrew", "withdrawn"},
    {"withhold", "withheld", nullptr},
    {"write", "wrote", "written"},
};

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The regular pasts a writer makes of `base`: run: runed, runned; make: maked; fly: flied.
std::vector<std::string> RegularPasts(const std::string& base) {
  const size_t n = base.size();
  const char last = base[n - 1];
  if (last == 'e') return {base + "d"};
  std::vector<std::string> pasts = {base + "ed"};
  // One vowel before a last consonant, as a short stressed syllable doubles it (sitted, beginned).
  if (n >= 2 && !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' &&
      IsVowel(base[n - 2]) && (n < 3 || !IsVowel(base[n - 3])))
    pasts.push_back(base + last + "ed");
  if (last == 'y' && n >= 2 && !IsVowel(base[n - 2]))
    pasts.push_back(base.substr(0, n - 1) + "ied");
  return pasts;
}

using PastsMap = std::unordered_map<std::string, std::vector<std::string>>;

PastsMap MakePasts() {
  PastsMap map;
  for (const Verb& verb : kVerbs) {
    std::vector<std::string> forms = {verb.past};
    if (verb.participle != nullptr) forms.push_back(verb.participle);
    for (const std::string& regular : RegularPasts(verb.base)) map[regular] = forms;
  }
  return map;
}

}  // namespace

std::vector<std::string> IrregularPastsOf(const std::string& typed) {
  static const PastsMap pasts = MakePasts();
  const auto at = pasts.find(typed);
  return at == pasts.end() ? std::vector<std::string>{} : at->second;
}

}  // namespace vb
