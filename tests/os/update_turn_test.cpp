// The updaters' turn of a folder (Env::LockForUpdate): one updater at a time among threads and
// processes, readers free, the turn shared by the folder's lists and rejoined by its holder,
// several folders held at once, a list at the path limit, no hole when the lock file goes, no
// block by a dead holder. Across Wine prefixes: tests/server/module/two_prefixes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "env.h"
#include "scratch.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

Env& env = Env::Default();

// Long enough for a thread that should wait to have reached the lock and stayed there.
constexpr milliseconds kSettle{150};

// Ends the test program when the steps in its lifetime take over 30 s: a thread that waits
// for a turn it holds itself would otherwise hang the run.
class Watchdog {
 public:
  explicit Watchdog(const char* what)
      : thread_([this, what] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_cv_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
            std::fprintf(stderr, "hung: %s\n", what);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

// An updater in a thread of its own: asks for the turn of `path` at once and holds it until
// Finish().
class Updater {
 public:
  explicit Updater(const std::string& path)
      : thread_([this, path] {
          std::unique_ptr<UpdateLock> lock;
          ok_ = env.LockForUpdate(path, &lock).ok();
          entered_ = true;
          while (!release_) std::this_thread::sleep_for(milliseconds(1));
        }) {}
  ~Updater() { Finish(); }

  bool entered() const { return entered_; }
  // Waits up to 10 s for the turn; true when it came and the call succeeded.
  bool WaitEntered() const {
    for (int i = 0; i < 10000 && !entered_; ++i) std::this_thread::sleep_for(milliseconds(1));
    return entered_ && ok_;
  }
  // Lets the turn go and waits until it is gone.
  void Finish() {
    release_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> entered_{false}, ok_{false}, release_{false};
  std::thread thread_;
};

TEST(UpdateTurn, OneUpdaterAtATimeAndReadersFree) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");  // the list need not exist
  std::unique_ptr<UpdateLock> held;
  ASSERT_TRUE(env.LockForUpdate(list, &held).ok());
  Updater other(list);
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(other.entered());
  // Readers are not held up.
  WriteBytes(list, "x");
  std::unique_ptr<File> file;
  EXPECT_TRUE(env.OpenExisting(list, Access::kRead, &file).ok());
  held.reset();
  EXPECT_TRUE(other.WaitEntered());
  other.Finish();
  file.reset();
  // The lock file stays, the one file besides the lists, and is no list.
  EXPECT_EQ(dir.Entries(true), (std::vector<std::string>{"Verbarium.lock", "list.dic"}));
  EXPECT_EQ(std::string(kUpdateLockName), ScratchDir::kLockFile);
  EXPECT_EQ(fs::file_size(dir.Path(kUpdateLockName)), 0u);
  // A missing folder: no turn, no file.
  EXPECT_EQ(env.LockForUpdate(dir.Path("nowhere") + "/list.dic", &held).code(),
            code::kPathNotFound);
  EXPECT_EQ(env.LockForUpdate("", &held).code(), code::kPathNotFound);
  EXPECT_FALSE(held);
  EXPECT_FALSE(fs::exists(dir.dir() / "nowhere"));
}

TEST(UpdateTurn, IsTheFoldersRejoinedByItsHolderAndHeldForSeveralFolders) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "sub");
  fs::create_directory(dir.dir() / "other");
  std::unique_ptr<UpdateLock> first, again, same, elsewhere;
  {
    Watchdog watchdog("a thread asking again for a turn it holds");
    ASSERT_TRUE(env.LockForUpdate(dir.Path("a.dic"), &first).ok());
    // Another list of the folder, spelt another way, and the same list again: at once.
    ASSERT_TRUE(env.LockForUpdate((dir.dir() / "sub" / ".." / "b.dic").string(), &again).ok());
    ASSERT_TRUE(env.LockForUpdate(dir.Path("a.dic"), &same).ok());
    // Another folder's turn beside it.
    ASSERT_TRUE(env.LockForUpdate((dir.dir() / "other" / "a.dic").string(), &elsewhere).ok());
  }
  Updater here(dir.Path("c.dic")), there((dir.dir() / "other" / "b.dic").string());
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(here.entered());
  EXPECT_FALSE(there.entered());
  // The turn lasts as long as any of its locks, whichever goes first.
  first.reset();
  same.reset();
  elsewhere.reset();
  EXPECT_TRUE(there.WaitEntered());
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(here.entered());
  again.reset();
  EXPECT_TRUE(here.WaitEntered());
  // A folder of its own has a turn of its own.
  Updater sub(dir.Path("sub") + "/a.dic");
  EXPECT_TRUE(sub.WaitEntered());
}

TEST(UpdateTurn, AListAtThePathLimitHasOneThoughItsLockFileNameIsLonger) {
  ScratchDir dir;
  // Folders inside the scratch folder until the list "a" has a path of 259 bytes.
  fs::path folder = dir.dir();
  while (259 - 2 - folder.string().size() > 12) folder /= std::string(10, 'd');
  folder /= std::string(259 - 2 - folder.string().size() - 1, 'e');
  ASSERT_TRUE(fs::create_directories(folder));
  const std::string list = (folder / "a").string();
  ASSERT_EQ(list.size(), 259u);
  std::unique_ptr<UpdateLock> held;
  ASSERT_TRUE(env.LockForUpdate(list, &held).ok());
  Updater other(list);
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(other.entered());
  held.reset();
  EXPECT_TRUE(other.WaitEntered());
}

TEST(UpdateTurn, ALockFileDeletedMeanwhileLetsNoSecondUpdaterIn) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), lock_file = dir.Path(kUpdateLockName);
  std::unique_ptr<UpdateLock> held;
  ASSERT_TRUE(env.LockForUpdate(list, &held).ok());
  Updater waiting(list);
  std::this_thread::sleep_for(kSettle);
  // Where the system lets the held file be deleted, the waiter has the old file open and will
  // be granted its lock; it must move on to the lock file that has the name then.
  std::error_code deleted;
  fs::remove(lock_file, deleted);
  held.reset();
  ASSERT_TRUE(waiting.WaitEntered());
  Updater third(list);
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(third.entered());
  waiting.Finish();
  EXPECT_TRUE(third.WaitEntered());
  EXPECT_TRUE(fs::exists(lock_file));
}

std::string Helper(const std::string& arguments) {
  return fs::path(VB_STORE_ADDER).make_preferred().string() + " " + arguments;
}

TEST(UpdateTurn, AnotherProcessHoldingItHoldsUpThisOne) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), held = dir.Path("held"),
                    release = dir.Path("release");
  int exit_code = -1;
  std::thread holder([&] {
    exit_code = std::system(Helper(list + " " + held + " --hold-until " + release).c_str());
  });
  for (int i = 0; i < 30000 && !fs::exists(held); ++i) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_TRUE(fs::exists(held)) << "the helper did not take the turn";
  Updater here(list);
  std::this_thread::sleep_for(kSettle);
  EXPECT_FALSE(here.entered());
  WriteBytes(release, "");
  holder.join();
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(here.WaitEntered());
}

TEST(UpdateTurn, AProcessThatDiesHoldingTheTurnBlocksNobody) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), held = dir.Path("held");
  EXPECT_NE(std::system(Helper(list + " " + held + " --die-holding").c_str()), 0);
  ASSERT_TRUE(fs::exists(held)) << "the helper did not take the turn";
  Updater after(list);
  EXPECT_TRUE(after.WaitEntered());
}

}  // namespace
}  // namespace vb::test
