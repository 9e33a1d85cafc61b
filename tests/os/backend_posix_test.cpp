// What only the POSIX backend does: symbolic links as lists, lists of another owner, and the
// threads of Env::RunTogether.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "edit_scan.h"
#include "positional_scan.h"
#include "scratch.h"
#include "status.h"
#include "word_batch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// Every change through a link goes to the file it ends at, and the link stays a link.
TEST(SymbolicLinks, ChangesGoToTheTargetAndTheLinkStays) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "real");
  const std::string target = (dir.dir() / "real" / "target.dic").string();
  const struct {
    const char* label;
    std::string link, points_to;
  } links[] = {
      {"absolute link", dir.Path("abs.dic"), target},
      {"relative link", dir.Path("rel.dic"), "real/target.dic"},
      {"link to a link", dir.Path("chain.dic"), "abs.dic"},
  };
  fs::create_symlink(target, dir.Path("abs.dic"));
  fs::create_symlink("real/target.dic", dir.Path("rel.dic"));
  fs::create_symlink("abs.dic", dir.Path("chain.dic"));
  const std::string source = dir.Path("source.dic");
  for (const auto& l : links) {
    SCOPED_TRACE(l.label);
    WriteList(target, {"b"});
    EXPECT_TRUE(InsertWord("a", l.link));
    EXPECT_TRUE(FindWord("a", l.link, false));
    WriteList(source, {"c"});
    EXPECT_TRUE(MergeWordList(l.link, source));
    EXPECT_TRUE(RemoveWord("b", l.link, false));
    EXPECT_EQ(ReadList(target), (std::vector<std::string>{"a", "c"}));
    // The last word gone, the target is deleted and the link left hanging; the next word
    // makes the target again.
    EXPECT_TRUE(RemoveWord("a", l.link, false));
    EXPECT_TRUE(RemoveWord("c", l.link, false));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(InsertWord("d", l.link));
    EXPECT_EQ(ReadList(target), std::vector<std::string>{"d"});
    for (const auto& each : links) {
      EXPECT_TRUE(fs::is_symlink(each.link));
      EXPECT_EQ(fs::read_symlink(each.link).string(), each.points_to);
    }
    EXPECT_EQ(std::vector<std::string>{"target.dic"},
              std::vector<std::string>{
                  fs::directory_iterator(dir.dir() / "real")->path().filename().string()});
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"abs.dic", "chain.dic", "real", "rel.dic"}));
}

TEST(SymbolicLinks, ALoopIsAListThatCannotBeOpened) {
  ScratchDir dir;
  fs::create_symlink("b.dic", dir.Path("a.dic"));
  fs::create_symlink("a.dic", dir.Path("b.dic"));
  EXPECT_FALSE(FindWord("x", dir.Path("a.dic"), false));
  EXPECT_THROW(InsertWord("x", dir.Path("a.dic")), Failure);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dic", "b.dic"}));
}

// A list that another user made in a shared folder (mode 0644): a third user reads its words
// and its near and similar words, and its changes are refused with 5. The third user is a child
// process that gives up root, so this runs only as root.
TEST(OtherOwner, AListOfAnotherUserIsReadAndNotChanged) {
  if (geteuid() != 0) GTEST_SKIP() << "making a list of another user needs root";
  constexpr uid_t kOwner = 64001, kReader = 64002;
  ScratchDir dir;
  fs::permissions(dir.dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  const std::string list = dir.Path("shared.dic"), lock = dir.Path(ScratchDir::kLockFile);
  WriteList(list, {"house", "mouse"});
  WriteBytes(lock, "");  // the folder's turns are open to all, so only the list refuses
  ASSERT_EQ(chown(list.c_str(), kOwner, kOwner), 0);
  ASSERT_EQ(chmod(list.c_str(), 0644), 0);
  ASSERT_EQ(chmod(lock.c_str(), 0666), 0);
  const std::string source = dir.Path("source.dic");  // the reader's own, writable
  WriteList(source, {"hoose"});
  ASSERT_EQ(chmod(source.c_str(), 0666), 0);

  const auto denied = [](const std::function<void()>& change) {
    try {
      change();
    } catch (const Failure& failure) {
      return failure.status().code() == code::kAccessDenied;
    }
    return false;
  };
  class EditCount : public EditCost {
   public:
    int Cost(const std::string&, const std::string&, int edits) const override { return edits; }
  } cost;
  const EditScan near("hoose", 1, nullptr, cost, 5);
  const PositionalScan similar("hoose", false, nullptr);
  // Each check, run by the reader; the child's exit status is the number of the first that
  // failed.
  const std::vector<std::pair<const char*, std::function<bool()>>> checks = {
      {"FindWord", [&] { return FindWord("mouse", list, false); }},
      {"FindWords",
       [&] {
         return FindWords({"house", "hoose"}, list, true) == std::vector{true, false};
       }},
      {"near words",
       [&] { return CollectEditMatches(list, near, Env::Default()).one_edit.size() == 1; }},
      {"similar words",
       [&] { return CollectPositionalMatches(list, similar, Env::Default()) == "house"; }},
      {"InsertWord", [&] { return denied([&] { InsertWord("hoose", list); }); }},
      {"RemoveWord", [&] { return !RemoveWord("house", list, false); }},
      {"MergeWordList into it", [&] { return denied([&] { MergeWordList(list, source); }); }},
      {"MergeWordList from it", [&] { return !MergeWordList(source, list); }},
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kReader) != 0 || setuid(kReader) != 0) _exit(100);
    if (access(list.c_str(), W_OK) == 0) _exit(101);  // the reader must not be able to write it
    for (size_t i = 0; i < checks.size(); ++i)
      if (!checks[i].second()) _exit(static_cast<int>(i + 1));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int failed = WEXITSTATUS(status);
  EXPECT_EQ(failed, 0) << (failed >= 1 && failed <= static_cast<int>(checks.size())
                               ? checks[failed - 1].first
                               : "the reader could not be made, or could write the list");
  EXPECT_EQ(ReadList(list), (std::vector<std::string>{"house", "mouse"}));
  EXPECT_EQ(ReadList(source), std::vector<std::string>{"hoose"});
  struct stat info {};
  ASSERT_EQ(stat(list.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOwner);
}

// A change gives the new list the old one's owner, group and permission bits. A writer that
// may not give it that owner (any user but root, on a list of another user) leaves it its own,
// as any save by renaming a new file does, with the list's group and bits; a writer that may not
// give it the list's group (one outside it, writing through the bits of everyone) fails with 5
// and leaves the list as it was, since the writer's own group would get the group's bits.
TEST(OtherOwner, AChangeKeepsTheOwnerGroupAndBitsOrFails) {
  if (geteuid() != 0) GTEST_SKIP() << "making a list of another user needs root";
  constexpr uid_t kOwner = 64001, kWriter = 64003;
  constexpr gid_t kGroup = 64005;
  ScratchDir dir;
  fs::permissions(dir.dir(), fs::perms::all);
  const std::string list = dir.Path("shared.dic"), lock = dir.Path(ScratchDir::kLockFile);
  WriteBytes(lock, "");
  ASSERT_EQ(chmod(lock.c_str(), 0666), 0);
  const struct {
    const char* who;
    uid_t writer;  // 0: this process, which may give any owner
    bool in_group;
    mode_t mode;
    int code;  // of the change: 0 when it is made
    uid_t owner;
  } cases[] = {
      {"root", 0, false, 0640, 0, kOwner},
      {"a member of the list's group", kWriter, true, 0660, 0, kWriter},
      {"another user, outside the group, who may write the list", kWriter, false, 0666,
       code::kAccessDenied, kOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    WriteList(list, {"a"});
    ASSERT_EQ(chown(list.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(list.c_str(), c.mode), 0);
    if (c.writer == 0) {
      EXPECT_TRUE(InsertWord("b", list));
    } else {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const gid_t groups[] = {kGroup};
        if (setgroups(c.in_group ? 1 : 0, groups) != 0 || setgid(c.writer) != 0 ||
            setuid(c.writer) != 0)
          _exit(100);
        try {
          InsertWord("b", list);
        } catch (const Failure& failure) {
          _exit(failure.status().code());
        }
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
    EXPECT_EQ(ReadList(list),
              c.code == 0 ? (std::vector<std::string>{"a", "b"}) : std::vector<std::string>{"a"});
    struct stat info {};
    ASSERT_EQ(stat(list.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, kGroup);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"shared.dic"});
  }
}

// The helpers' threads are kept from one call to the next: many calls run on a few threads.
TEST(RunTogether, HelpersKeepTheirThreads) {
  std::mutex mutex;
  std::set<long> threads;
  const long caller = syscall(SYS_gettid);
  for (int call = 0; call < 100; ++call)
    Env::Default().RunTogether(7, [&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const long self = syscall(SYS_gettid);
      std::lock_guard<std::mutex> lock(mutex);
      if (self != caller) threads.insert(self);
    });
  EXPECT_GE(threads.size(), 1u);
  EXPECT_LE(threads.size(), 16u);
}

// A child forked while the helpers' threads wait has none of them: its calls are done by its
// own runs alone, and end.
TEST(RunTogether, AForkedChildRunsAlone) {
  Env::Default().RunTogether(7, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int call = 0; call < 10; ++call) {
      std::atomic<int> next{0}, runs{0};
      Env::Default().RunTogether(7, [&] {
        ++runs;
        while (next++ < 32) {
        }
      });
      if (runs.load() != 1 || next.load() < 32) _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vb::test
