// A merge against other updaters of its lists: an addition to the source made while the merge
// runs waits for it and is kept, merges in opposite directions take their turns in one order
// and lose nothing, and so do processes adding to a source that another merges away.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "env_wrapper.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// An Env that reports its steps by name: "ask <folder>" before it waits for a turn, "hold
// <folder>" once it has it, "release <folder>", "open <file>" and "removed <file>" (file and
// folder names without their paths).
class WatchedEnv : public EnvWrapper {
 public:
  using Report = std::function<void(const std::string&)>;
  WatchedEnv(Env& base, Report report) : EnvWrapper(base), report_(std::move(report)) {}

  Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) override {
    const std::string folder = fs::path(path.text).parent_path().filename().string();
    report_("ask " + folder);
    std::unique_ptr<UpdateLock> held;
    Status s = EnvWrapper::LockForUpdate(path, &held);
    if (s.ok()) {
      report_("hold " + folder);
      *lock = std::make_unique<WatchedLock>(std::move(held),
                                            [this, folder] { report_("release " + folder); });
    }
    return s;
  }
  Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) override {
    report_("open " + fs::path(path.text).filename().string());
    return EnvWrapper::OpenExisting(path, access, file);
  }
  Status Remove(const ListPath& path) override {
    Status s = EnvWrapper::Remove(path);
    if (s.ok()) report_("removed " + fs::path(path.text).filename().string());
    return s;
  }

 private:
  class WatchedLock : public UpdateLock {
   public:
    WatchedLock(std::unique_ptr<UpdateLock> lock, std::function<void()> released)
        : lock_(std::move(lock)), released_(std::move(released)) {}
    ~WatchedLock() override {
      lock_.reset();
      released_();
    }

   private:
    std::unique_ptr<UpdateLock> lock_;
    std::function<void()> released_;
  };

  Report report_;
};

// Events of several threads in the order they came.
class EventLog {
 public:
  void Add(const std::string& event) {
    std::lock_guard<std::mutex> hold(mutex_);
    events_.push_back(event);
    changed_.notify_all();
  }
  // Waits (at most ten seconds) until `event` has come.
  bool WaitFor(const std::string& event) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] {
      return std::find(events_.begin(), events_.end(), event) != events_.end();
    });
  }
  // The position of `event`, or the number of events when it has not come.
  size_t Where(const std::string& event) {
    std::lock_guard<std::mutex> hold(mutex_);
    return std::find(events_.begin(), events_.end(), event) - events_.begin();
  }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> hold(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// The merge opens its source and then lets an addition to the source ask for its turn, and
// gives it time to slip in; the addition must wait until the source is deleted, and then
// creates the source afresh with its word.
TEST(MergeTurns, AnAdditionToTheSourceWaitsForTheMerge) {
  for (bool one_folder : {true, false}) {
    SCOPED_TRACE(one_folder ? "one folder" : "two folders");
    ScratchDir dir;
    fs::create_directory(dir.dir() / "main");
    fs::create_directory(dir.dir() / "custom");
    const std::string main = dir.Path("main/main.dic");
    const std::string custom =
        one_folder ? dir.Path("main/custom.dic") : dir.Path("custom/custom.dic");
    const std::vector<std::string> main_words = NumberWords(1, 3000);
    const std::vector<std::string> custom_words = {"c1", "c2", "c3"};
    WriteList(main, main_words);
    WriteList(custom, custom_words);
    EventLog log;
    WatchedEnv merging(Env::Default(), [&](const std::string& event) {
      log.Add("merge " + event);
      if (event == "open custom.dic") {
        EXPECT_TRUE(log.WaitFor("add ask " + fs::path(custom).parent_path().filename().string()));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    WatchedEnv adding(Env::Default(), [&](const std::string& event) { log.Add("add " + event); });
    std::thread merge([&] { EXPECT_TRUE(MergeWordList(main, custom, merging)); });
    ASSERT_TRUE(log.WaitFor("merge open custom.dic"));
    EXPECT_TRUE(InsertWord("late", custom, adding));
    merge.join();

    std::vector<std::string> expected = main_words;
    expected.insert(expected.end(), custom_words.begin(), custom_words.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadList(main), expected);
    ASSERT_TRUE(fs::exists(custom));
    EXPECT_EQ(ReadList(custom), std::vector<std::string>{"late"});
    const std::string folder = fs::path(custom).parent_path().filename().string();
    EXPECT_GT(log.Where("add hold " + folder), log.Where("merge removed custom.dic"));
  }
}

// Both merges take the turns of the two folders in the same order; source and target in one
// folder take its turn once.
TEST(MergeTurns, TurnsAreTakenInOneOrderAndASharedOneOnce) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "one");
  fs::create_directory(dir.dir() / "two");
  const std::string a = dir.Path("one/a.dic"), b = dir.Path("two/b.dic"), c = dir.Path("two/c.dic");
  auto holds = [](const std::function<void(Env&)>& call) {
    std::vector<std::string> held;
    WatchedEnv env(Env::Default(), [&](const std::string& event) {
      if (event.rfind("hold ", 0) == 0) held.push_back(event.substr(5));
    });
    call(env);
    return held;
  };
  WriteList(b, {"b"});
  const std::vector<std::string> forth =
      holds([&](Env& env) { EXPECT_TRUE(MergeWordList(a, b, env)); });
  const std::vector<std::string> back =
      holds([&](Env& env) { EXPECT_TRUE(MergeWordList(b, a, env)); });
  EXPECT_EQ(forth.size(), 2u);
  EXPECT_EQ(forth, back);
  EXPECT_EQ(ReadList(b), std::vector<std::string>{"b"});
  WriteList(c, {"c"});
  EXPECT_EQ(holds([&](Env& env) { EXPECT_TRUE(MergeWordList(b, c, env)); }),
            std::vector<std::string>{"two"});
  EXPECT_EQ(ReadList(b), (std::vector<std::string>{"b", "c"}));
}

// Two threads merge two lists into each other over and over: neither waits for the other
// forever, and every word ends in one of the lists.
TEST(MergeTurns, MergesInOppositeDirectionsLoseNothing) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "one");
  fs::create_directory(dir.dir() / "two");
  const std::string a = dir.Path("one/a.dic"), b = dir.Path("two/b.dic");
  const std::vector<std::string> words = NumberWords(1, 500);
  WriteList(a, std::vector<std::string>(words.begin(), words.begin() + 250));
  WriteList(b, std::vector<std::string>(words.begin() + 250, words.end()));
  std::thread forth([&] {
    for (int i = 0; i < 40; ++i) MergeWordList(b, a);
  });
  std::thread back([&] {
    for (int i = 0; i < 40; ++i) MergeWordList(a, b);
  });
  forth.join();
  back.join();
  std::vector<std::string> all;
  for (const std::string& path : {a, b}) {
    if (!fs::exists(path)) continue;
    const std::vector<std::string> held = ReadList(path);
    all.insert(all.end(), held.begin(), held.end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, words);
}

// Another process adds words to a custom list one at a time while this one merges it into
// the main list again and again.
TEST(MergeTurns, AProcessAddingToASourceThatIsMergedAwayLosesNothing) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic"),
                    go = dir.Path("go");
  constexpr int kCount = 200;
  const std::vector<std::string> main_words = NumberWords(1, 2000);
  WriteList(main, main_words);
  std::atomic<bool> done{false};
  int exit_code = -1;
  std::thread adder([&] {
    const std::string command = fs::path(VB_STORE_ADDER).make_preferred().string() + " " + custom +
                                " " + go + " w " + std::to_string(kCount);
    exit_code = std::system(command.c_str());
    done = true;
  });
  WriteBytes(go, "");
  int merged = 0;
  while (!done) {
    if (MergeWordList(main, custom)) {
      ++merged;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  adder.join();
  EXPECT_EQ(exit_code, 0);
  if (MergeWordList(main, custom)) ++merged;
  EXPECT_GE(merged, 1);
  std::vector<std::string> expected = main_words;
  for (int i = 0; i < kCount; ++i) expected.push_back("w" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ReadList(main), expected);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"go", "main.dic"}));
}

}  // namespace
}  // namespace vb::test
