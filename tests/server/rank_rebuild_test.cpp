// The rank file made again from a changed list: commonness carried over by word, a file that
// is current or missing or not a rank file left alone, every failed step leaving the old file or
// the whole new one and nothing else, and the ranked suggestions that find the file stale making
// it again, or ranking without it where they cannot.
#include "rank_rebuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env_wrapper.h"
#include "fault_env.h"
#include "rank_file.h"
#include "ranked_suggestions.h"
#include "read_only.h"
#include "scratch.h"
#include "sound_key.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// The commonness the rank file beside `list` gives each of its records, in order.
std::vector<int> CommonnessOfEach(const std::string& list) {
  std::unique_ptr<RankFile> rank = RankFile::Open(list, Env::Default());
  if (!rank) return {};
  std::vector<int64_t> records;
  for (int64_t r = 0; r < rank->records(); ++r) records.push_back(r);
  return rank->Commonness(records);
}

// Whether the rank file beside `list` belongs to it as it is now.
bool Belongs(const std::string& list) {
  std::unique_ptr<RankFile> rank = RankFile::Open(list, Env::Default());
  const std::string records = ReadBytes(list);
  return rank &&
         rank->BelongsTo(static_cast<int64_t>(records.size() / 25), ListFingerprint(records));
}

class RankRebuildTest : public testing::Test {
 protected:
  // The list cat, cot, fiscal, physical with its rank file (commonness 3, 1, 2, 1, or none).
  std::string Ranked(const std::string& name, bool commonness = true) {
    const std::string list = folder_.Path(name);
    WriteList(list, {"cat", "cot", "fiscal", "physical"});
    WriteBytes(RankFilePath(list),
               MakeRankFile(ReadBytes(list), commonness ? std::vector<unsigned char>{3, 1, 2, 1}
                                                        : std::vector<unsigned char>{}));
    return list;
  }
  RankRebuild Rebuild(const std::string& list) {
    RankRebuild result = RankRebuild::kNoRankFile;
    const Status s = RebuildRankFile(list, Env::Default(), &result);
    EXPECT_TRUE(s.ok()) << s.code();
    return result;
  }

  ScratchDir folder_;
};

TEST_F(RankRebuildTest, AChangedListGetsItsRankFileAgainWithTheCommonnessOfItsWords) {
  const std::string list = Ranked("en.dic");
  const std::string built = ReadBytes(RankFilePath(list));
  EXPECT_EQ(RankRebuild::kCurrent, Rebuild(list));
  // A word new to the list is of unknown commonness, unless its form in small letters is known.
  ASSERT_TRUE(InsertWord("cart", list));
  ASSERT_TRUE(InsertWord("Fiscal", list));
  ASSERT_TRUE(RemoveWord("cot", list, false));
  EXPECT_FALSE(Belongs(list));
  EXPECT_EQ(RankRebuild::kRebuilt, Rebuild(list));
  EXPECT_TRUE(Belongs(list));
  // Byte order: Fiscal, cart, cat, fiscal, physical.
  EXPECT_EQ((std::vector<int>{2, 0, 3, 2, 1}), CommonnessOfEach(list));
  EXPECT_EQ(RankRebuild::kCurrent, Rebuild(list));
  // The words of the build again, cot removed and added back: the very file the build made.
  ASSERT_TRUE(RemoveWord("cart", list, false));
  ASSERT_TRUE(RemoveWord("Fiscal", list, false));
  ASSERT_TRUE(InsertWord("cot", list));
  EXPECT_EQ(RankRebuild::kRebuilt, Rebuild(list));
  EXPECT_EQ(built, ReadBytes(RankFilePath(list)));
  // A rank file of sounds alone stays one.
  const std::string sounds = Ranked("ru.dic", false);
  ASSERT_TRUE(InsertWord("cart", sounds));
  EXPECT_EQ(RankRebuild::kRebuilt, Rebuild(sounds));
  EXPECT_TRUE(Belongs(sounds));
  EXPECT_FALSE(RankFile::Open(sounds, Env::Default())->knows_commonness());
}

TEST_F(RankRebuildTest, NoRankFileNoListOrNoRankFileAtAllIsLeftAsItIs) {
  const std::string bare = folder_.Path("bare.dic");
  WriteList(bare, {"cat"});
  EXPECT_EQ(RankRebuild::kNoRankFile, Rebuild(bare));
  EXPECT_EQ((std::vector<std::string>{"bare.dic"}), folder_.Entries());
  const std::string gone = Ranked("gone.dic");
  fs::remove(gone);
  EXPECT_EQ(RankRebuild::kNoList, Rebuild(gone));
  EXPECT_TRUE(fs::exists(RankFilePath(gone)));
  // Not a rank file, torn or of another making: 13, and it stays as it was.
  const std::string list = Ranked("en.dic");
  ASSERT_TRUE(InsertWord("cart", list));
  const std::string whole = ReadBytes(RankFilePath(list));
  for (const std::string& bytes : {std::string("VBRANK1\n but short"), whole.substr(0, 60),
                                   whole.substr(0, whole.size() - 1), std::string(200, 'x')}) {
    WriteBytes(RankFilePath(list), bytes);
    RankRebuild result = RankRebuild::kRebuilt;
    EXPECT_EQ(code::kInvalidData, RebuildRankFile(list, Env::Default(), &result).code());
    EXPECT_EQ(bytes, ReadBytes(RankFilePath(list)));
  }
  // The words' section damaged, the sizes right: refused too.
  std::string damaged = whole;
  damaged[damaged.size() - 1] = 9;  // a commonness past kRarest
  WriteBytes(RankFilePath(list), damaged);
  RankRebuild result = RankRebuild::kRebuilt;
  EXPECT_EQ(code::kInvalidData, RebuildRankFile(list, Env::Default(), &result).code());
}

// A rank file sorted by other sound rules than this build's does not belong to its list, even
// the very list it was made from: its words would be found by keys no longer theirs. It is made
// again, by a rebuild or by the suggestions, with the commonness it keeps, whether it records
// another version or is of the layout from before the version was recorded (8 bytes shorter).
TEST_F(RankRebuildTest, ARankFileOfOtherSoundRulesIsMadeAgainWithItsCommonness) {
  const std::string list = Ranked("en.dic");
  const std::string current = ReadBytes(RankFilePath(list));
  ASSERT_TRUE(Belongs(list));
  std::string other_rules = current;
  other_rules[48] = static_cast<char>(kSoundKeyVersion + 1);  // the header's last field
  std::string before_rules = current.substr(0, 48) + current.substr(56);
  before_rules[6] = '3';
  for (const std::string& old : {other_rules, before_rules}) {
    SCOPED_TRACE(old == before_rules ? "the layout before" : "other rules");
    WriteBytes(RankFilePath(list), old);
    {
      std::unique_ptr<RankFile> rank = RankFile::Open(list, Env::Default());
      ASSERT_TRUE(rank);
      EXPECT_NE(kSoundKeyVersion, rank->sound_rules());
    }  // closed: Windows replaces no file that is open
    EXPECT_FALSE(Belongs(list));
    EXPECT_EQ((std::vector<int>{3, 1, 2, 1}), CommonnessOfEach(list));
    EXPECT_EQ(RankRebuild::kRebuilt, Rebuild(list));
    EXPECT_EQ(current, ReadBytes(RankFilePath(list)));  // every word's commonness carried over
  }
  // The suggestions find it stale, make it again, and rank with it.
  WriteBytes(RankFilePath(list), before_rules);
  EXPECT_EQ((std::vector<std::string>{"cot", "cat"}),
            RankedSuggestions("cxt", {list}, 10, Env::Default()));
  EXPECT_EQ(current, ReadBytes(RankFilePath(list)));
}

// Each step of the rebuild failing in turn, once or from then on: the list is never touched,
// the rank file is the old one or the whole new one, a failure is told, and a temporary file
// stays only where its removal failed too.
TEST_F(RankRebuildTest, EveryFailedStepLeavesTheOldRankFileOrTheWholeNewOne) {
  const std::string list = Ranked("en.dic");
  const std::string rank = RankFilePath(list);
  ASSERT_TRUE(InsertWord("cart", list));
  const std::string old_rank = ReadBytes(rank), listed = ReadBytes(list);
  ASSERT_EQ(RankRebuild::kRebuilt, Rebuild(list));
  const std::string new_rank = ReadBytes(rank);
  for (bool persistent : {false, true}) {
    FaultEnv env(Env::Default());
    long n = 1;
    for (;; ++n) {
      SCOPED_TRACE(std::string(persistent ? "from " : "only ") + "call " + std::to_string(n));
      WriteBytes(rank, old_rank);
      env.Reset();
      if (persistent)
        env.FailFrom(n, code::kDiskFull);
      else
        env.FailAt(n, code::kDiskFull);
      RankRebuild result = RankRebuild::kNoRankFile;
      const Status s = RebuildRankFile(list, env, &result);
      EXPECT_EQ(listed, ReadBytes(list));
      const std::string after = ReadBytes(rank);
      if (s.ok()) {
        EXPECT_EQ(RankRebuild::kRebuilt, result);
        EXPECT_EQ(new_rank, after);
      } else {
        EXPECT_EQ(code::kDiskFull, s.code());
        EXPECT_EQ(old_rank, after);
      }
      bool removal_failed = false, loud = false;
      for (const FaultEnv::Call& call : env.calls()) {
        if (!call.failed) continue;
        removal_failed = removal_failed || call.op == "Remove";
        // Without the folder's turn the rebuild goes ahead, as every change does.
        loud = loud || (call.op != "LockForUpdate" && call.op != "TurnName");
      }
      if (loud && !removal_failed) {
        EXPECT_FALSE(s.ok());
      }
      for (const std::string& name : folder_.Entries()) {
        if (name == "en.dic" || name == "en.rank") continue;
        EXPECT_TRUE(removal_failed) << name;
        fs::remove(folder_.dir() / name);
      }
      if (!env.fired()) break;
    }
    EXPECT_GT(n, 8);  // the sweep went through the rebuild's steps
  }
}

// The suggestions from a list whose rank file is stale: they make it again and use it; where
// they cannot (a folder the user may not write), they rank without it, with no error, and do not
// try again for the same state of the list.
TEST_F(RankRebuildTest, TheSuggestionsMakeAStaleRankFileAgainOrRankWithout) {
  const std::string list = Ranked("en.dic");
  auto suggest = [&](const char* word, Env& env) {
    return RankedSuggestions(word, {list}, 10, env);
  };
  ASSERT_TRUE(InsertWord("zebra", list));
  EXPECT_EQ((std::vector<std::string>{"cot", "cat"}), suggest("cxt", Env::Default()));
  EXPECT_TRUE(Belongs(list));
  EXPECT_EQ((std::vector<std::string>{"physical", "fiscal"}), suggest("fisicle", Env::Default()));

  ASSERT_TRUE(InsertWord("zebras", list));
  const std::string stale = ReadBytes(RankFilePath(list));
  // Every write refused, as in a folder of Program Files: CreateTemp fails.
  class NoWrites : public EnvWrapper {
   public:
    using EnvWrapper::CreateTemp;
    using EnvWrapper::EnvWrapper;
    Status CreateTemp(const ListPath&, ListPath*, std::unique_ptr<File>*) override {
      ++made;
      return Status(code::kAccessDenied);
    }
    int made = 0;
  } refused(Env::Default());
  // Ranked as without a rank file: byte order, no word of sound alone.
  EXPECT_EQ((std::vector<std::string>{"cat", "cot"}), suggest("cxt", refused));
  EXPECT_EQ((std::vector<std::string>{}), suggest("fisicle", refused));
  EXPECT_EQ(1, refused.made);  // tried once for this state of the list
  EXPECT_EQ(stale, ReadBytes(RankFilePath(list)));
  EXPECT_EQ((std::vector<std::string>{"en.dic", "en.rank"}), folder_.Entries());

  // A torn rank file, or none at all: ranked without, left as it is.
  const std::string whole = MakeRankFile(ReadBytes(list), std::vector<unsigned char>{});
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("VBRANK3\n")}) {
    WriteBytes(RankFilePath(list), bytes);
    EXPECT_EQ((std::vector<std::string>{"cat", "cot"}), suggest("cxt", Env::Default()));
    EXPECT_EQ((std::vector<std::string>{}), suggest("fisicle", Env::Default()));
    EXPECT_EQ(bytes, ReadBytes(RankFilePath(list)));
  }
  WriteBytes(RankFilePath(list), stale);

  // A folder that is really read-only, where the system lets a test make one.
  ASSERT_TRUE(InsertWord("zebu", list));
  ReadOnly locked(folder_.path());
  if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
  EXPECT_EQ((std::vector<std::string>{"cat", "cot"}), suggest("cxt", Env::Default()));
  EXPECT_EQ((std::vector<std::string>{}), suggest("fisicle", Env::Default()));
}

}  // namespace
}  // namespace vb::test
