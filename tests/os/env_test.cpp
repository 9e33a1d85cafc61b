// The file backend of this host: the codes of its failures, the atomic replace and publish,
// file identity, reads on several threads at once and the names of update turns (the turns
// themselves: update_turn_test.cpp; runs on several threads: run_together_test.cpp).
#include "env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "read_only.h"
#include "scratch.h"
#include "status.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

Env& env = Env::Default();

TEST(Env, OpenAndCreateTempReportTheSystemsCodes) {
  ScratchDir dir;
  WriteBytes(dir.Path("file"), "x");
  struct OpenCase {
    const char* name;
    std::string path;
    int open_code, create_code;  // create_code -1: not tried (the temp goes beside the path)
  };
  const std::vector<OpenCase> cases = {
      {"missing file", dir.Path("missing"), code::kFileNotFound, 0},
      {"missing folder", dir.Path("nowhere") + "/file", code::kPathNotFound, code::kPathNotFound},
      {"folder", dir.path(), code::kAccessDenied, -1},
      {"empty", "", code::kPathNotFound, code::kPathNotFound},
      {"260 bytes", std::string(260, 'a'), code::kPathNotFound, code::kPathNotFound},
      {"zero byte", dir.Path(std::string("a\0b", 3)), code::kPathNotFound, code::kPathNotFound},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<File> file;
    for (const Access access : {Access::kRead, Access::kReadWrite})
      EXPECT_EQ(env.OpenExisting(c.path, access, &file).code(), c.open_code)
          << (access == Access::kRead ? "for reading" : "for writing");
    std::string tmp;
    if (c.create_code >= 0) {
      const Status created = env.CreateTemp(c.path, &tmp, &file);
      EXPECT_EQ(created.code(), c.create_code);
      if (created.ok()) {
        EXPECT_TRUE(file->Close().ok());  // closed, it bears its name
      }
    }
  }
  EXPECT_EQ(dir.Entries().size(), 2u) << "the file and one temporary file";
}

TEST(Env, FileReadsWritesAndCloses) {
  ScratchDir dir;
  std::unique_ptr<File> file;
  std::string path;
  ASSERT_TRUE(env.CreateTemp(dir.Path("f"), &path, &file).ok());
  ASSERT_TRUE(file->WriteAt(0, "hello", 5).ok());
  ASSERT_TRUE(file->WriteAt(10, "world", 5).ok());  // a gap reads as zeros
  int64_t size = 0;
  ASSERT_TRUE(file->Size(&size).ok());
  EXPECT_EQ(size, 15);
  char buf[32];
  size_t got = 0;
  ASSERT_TRUE(file->ReadAt(3, buf, sizeof buf, &got).ok());
  EXPECT_EQ(std::string(buf, got), std::string("lo\0\0\0\0\0world", 12));
  ASSERT_TRUE(file->ReadAt(15, buf, 5, &got).ok());
  EXPECT_EQ(got, 0u);
  ASSERT_TRUE(file->Sync().ok());
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(file->Close().code(), code::kFileNotOpen);
  EXPECT_EQ(file->ReadAt(0, buf, 1, &got).code(), code::kFileNotOpen);
  EXPECT_EQ(file->WriteAt(0, "x", 1).code(), code::kFileNotOpen);
  EXPECT_EQ(file->Size(&size).code(), code::kFileNotOpen);
  EXPECT_EQ(file->Sync().code(), code::kFileNotOpen);
  // Opened again, the file holds what was written.
  ASSERT_TRUE(env.OpenExisting(path, Access::kRead, &file).ok());
  ASSERT_TRUE(file->ReadAt(0, buf, sizeof buf, &got).ok());
  EXPECT_EQ(std::string(buf, got), std::string("hello\0\0\0\0\0world", 15));
  ASSERT_TRUE(file->Close().ok());
}

// Threads that read one file at once each get the bytes at their own offsets, short reads at
// its end included: a backend that reads at a position of the handle must keep them apart.
TEST(Env, ReadsOfOneFileFromSeveralThreadsGetTheirOwnBytes) {
  ScratchDir dir;
  std::string content(100000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
  WriteBytes(dir.Path("list"), content);
  std::unique_ptr<File> file;
  ASSERT_TRUE(env.OpenExisting(dir.Path("list"), Access::kRead, &file).ok());
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (unsigned t = 0; t < 6; ++t) {
    readers.emplace_back([&, t] {
      char buf[64];
      for (size_t i = 0; i < 1500; ++i) {
        // Offsets spread over the file and past its end, different in every thread.
        const size_t at = (i * 7919 + t * 104729) % (content.size() + 40);
        size_t got = 0;
        const size_t want = 25 + t;
        if (!file->ReadAt(static_cast<int64_t>(at), buf, want, &got).ok() ||
            got != std::min(want, content.size() - std::min(at, content.size())) ||
            std::string(buf, got) != content.substr(std::min(at, content.size()), got))
          ++wrong;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
  ASSERT_TRUE(file->Close().ok());
}

// Opened for reading, a file the user may not write reads as any other and refuses writes;
// opened for writing, it is refused with 5.
TEST(Env, AFileThatCannotBeWrittenOpensForReadingOnly) {
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  WriteBytes(path, "words");
  ReadOnly read_only(path);
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  std::unique_ptr<File> file;
  EXPECT_EQ(env.OpenExisting(path, Access::kReadWrite, &file).code(), code::kAccessDenied);
  ASSERT_TRUE(env.OpenExisting(path, Access::kRead, &file).ok());
  int64_t size = 0;
  ASSERT_TRUE(file->Size(&size).ok());
  EXPECT_EQ(size, 5);
  char buf[8];
  size_t got = 0;
  ASSERT_TRUE(file->ReadAt(1, buf, sizeof buf, &got).ok());
  EXPECT_EQ(std::string(buf, got), "ords");
  EXPECT_FALSE(file->WriteAt(0, "x", 1).ok());
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(ReadBytes(path), "words");
}

// Opened for reading, a writable file still refuses writes: a look-up cannot change a list.
TEST(Env, AFileOpenedForReadingRefusesWrites) {
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  WriteBytes(path, "words");
  std::unique_ptr<File> file;
  ASSERT_TRUE(env.OpenExisting(path, Access::kRead, &file).ok());
  EXPECT_FALSE(file->WriteAt(0, "x", 1).ok());
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(ReadBytes(path), "words");
  ASSERT_TRUE(env.OpenExisting(path, Access::kReadWrite, &file).ok());
  EXPECT_TRUE(file->WriteAt(0, "W", 1).ok());
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(ReadBytes(path), "Words");
}

TEST(Env, TempFilesAreNewAndBesideTheList) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::string a, b;
  std::unique_ptr<File> fa, fb;
  ASSERT_TRUE(env.CreateTemp(list, &a, &fa).ok());
  ASSERT_TRUE(env.CreateTemp(list, &b, &fb).ok());
  EXPECT_NE(a, b);
  EXPECT_EQ(fs::path(a).parent_path(), dir.dir());
  EXPECT_EQ(fs::path(b).parent_path(), dir.dir());
  EXPECT_TRUE(IsTempName(fs::path(a).filename().string()));
  ASSERT_TRUE(fa->WriteAt(0, "abc", 3).ok());
  ASSERT_TRUE(fa->Close().ok());
  ASSERT_TRUE(fb->Close().ok());
  // Closed, they bear their names (before that they may have none).
  EXPECT_EQ(ReadBytes(a), "abc");
  EXPECT_EQ(dir.Entries().size(), 2u);
  std::string c;
  std::unique_ptr<File> fc;
  EXPECT_EQ(env.CreateTemp(dir.Path("nowhere") + "/list.dic", &c, &fc).code(), code::kPathNotFound);
  EXPECT_EQ(env.CreateTemp("", &c, &fc).code(), code::kPathNotFound);
}

TEST(Env, ReplaceSwapsContent) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), next = dir.Path("next");
  WriteBytes(list, "old");
  WriteBytes(next, "new!");
  ASSERT_TRUE(env.Replace(next, list).ok());
  EXPECT_EQ(ReadBytes(list), "new!");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
}

TEST(Env, ReplaceWaitsForAReaderThatLetsGo) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), next = dir.Path("next");
  WriteBytes(list, "old");
  WriteBytes(next, "new!");
  std::unique_ptr<File> reader;
  ASSERT_TRUE(env.OpenExisting(list, Access::kRead, &reader).ok());
  std::thread lets_go([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    char buf[8];
    size_t got = 0;
    EXPECT_TRUE(reader->ReadAt(0, buf, sizeof buf, &got).ok());
    EXPECT_EQ(std::string(buf, got), "old");  // it reads what it opened
    reader.reset();
  });
  EXPECT_TRUE(env.Replace(next, list).ok());
  lets_go.join();
  EXPECT_EQ(ReadBytes(list), "new!");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
}

TEST(Env, ReplaceWhileAReaderHoldsOnIsWholeOrRefused) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), next = dir.Path("next");
  WriteBytes(list, "old");
  WriteBytes(next, "new!");
  std::unique_ptr<File> reader;
  ASSERT_TRUE(env.OpenExisting(list, Access::kRead, &reader).ok());
  // A system that cannot rename over an open file gives up after its bounded wait; one that
  // can goes through.
  const Status s = env.Replace(next, list);
  if (s.ok()) {
    EXPECT_EQ(ReadBytes(list), "new!");
    EXPECT_FALSE(fs::exists(next));
  } else {
    EXPECT_EQ(s.code(), code::kSharingViolation);
    EXPECT_EQ(ReadBytes(list), "old");
    EXPECT_EQ(ReadBytes(next), "new!");
  }
  // Every read of the open file gets the old list, those of threads reading at once too (a
  // backend that opens the file again for them must not find the new list under its name).
  std::vector<std::string> seen(4);
  std::vector<std::thread> threads;
  for (std::string& text : seen)
    threads.emplace_back([&reader, &text] {
      for (int i = 0; i < 200; ++i) {
        char buf[8];
        size_t got = 0;
        text = reader->ReadAt(0, buf, sizeof buf, &got).ok() ? std::string(buf, got) : "failed";
        if (text != "old") return;
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& text : seen) EXPECT_EQ(text, "old");
}

TEST(Env, PublishNeverOverwrites) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), next = dir.Path("next");
  WriteBytes(next, "new");
  ASSERT_TRUE(env.Publish(next, list).ok());
  EXPECT_EQ(ReadBytes(list), "new");
  EXPECT_FALSE(fs::exists(next));
  WriteBytes(next, "other");
  EXPECT_EQ(env.Publish(next, list).code(), code::kFileExists);
  EXPECT_EQ(ReadBytes(list), "new");
  EXPECT_EQ(ReadBytes(next), "other");
  fs::create_directory(dir.dir() / "sub");
  EXPECT_EQ(env.Publish(next, dir.Path("sub")).code(), code::kFileExists);
  EXPECT_EQ(ReadBytes(next), "other");
}

TEST(Env, DeleteReportsAMissingFile) {
  ScratchDir dir;
  WriteBytes(dir.Path("f"), "x");
  EXPECT_TRUE(env.Remove(dir.Path("f")).ok());
  EXPECT_EQ(env.Remove(dir.Path("f")).code(), code::kFileNotFound);
  EXPECT_EQ(env.Remove("").code(), code::kPathNotFound);
}

TEST(Env, SameFileSeesThroughSpellings) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "sub");
  WriteBytes(dir.Path("a"), "x");
  WriteBytes(dir.Path("b"), "x");
  bool same = false;
  ASSERT_TRUE(env.SameFile(dir.Path("a"), (dir.dir() / "sub" / ".." / "a").string(), &same).ok());
  EXPECT_TRUE(same);
  ASSERT_TRUE(env.SameFile(dir.Path("a"), dir.Path("b"), &same).ok());
  EXPECT_FALSE(same);
  EXPECT_FALSE(env.SameFile(dir.Path("a"), dir.Path("missing"), &same).ok());
}

TEST(Env, TemporaryNamesAndTheirPathLimit) {
  EXPECT_EQ(TempName(0x1f2e, 3), "~vb1f2e-3.tmp");
  EXPECT_EQ(TempName(0xffffffff, 0xffffffff), "~vbffffffff-ffffffff.tmp");
  const struct {
    const char* name;
    bool temp;
  } names[] = {
      {"~vb1f2e-3.tmp", true},   {"~vb0-0.tmp", true},   {"~vb1-2.TMP", false},
      {"~vb-1.tmp", false},      {"~vb1-.tmp", false},   {"~vbx-1.tmp", false},
      {"~vb1-2.tmp.dic", false}, {"a~vb1-2.tmp", false}, {"~vb1-2-3.tmp", false},
      {"~vb1F-2.tmp", false},    {"list.dic", false},    {"~vb12345678901234567-1.tmp", false},
  };
  for (const auto& n : names) EXPECT_EQ(IsTempName(n.name), n.temp) << n.name;
  // A temporary file's name may pass the limit when its folder leaves room for a list.
  const std::string folder(250, 'f');
  EXPECT_TRUE(CheckPath(folder + "/" + TempName(0x12345678, 0x9abc)).ok());
  EXPECT_EQ(CheckPath(folder + "/" + std::string(20, 'x')).code(), code::kPathNotFound);
  EXPECT_EQ(CheckPath(std::string(258, 'f') + "/" + TempName(1, 1)).code(), code::kPathNotFound);
}

TEST(Env, TheUpdateTurnClearsLeftoversOfItsFolder) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "other");
  const std::vector<std::string> kept = {"list.dic", "~vb1-2.dic", "~vbnot.tmp", "~vb1-2.tmp.x"};
  for (const std::string& name : kept) WriteBytes(dir.Path(name), "x");
  WriteBytes(dir.Path("~vb1f2e-3.tmp"), "dead writer's");
  WriteBytes(dir.Path("~vb7-0.tmp"), "");
  const std::string elsewhere = (dir.dir() / "other" / "~vb7-1.tmp").string();
  WriteBytes(elsewhere, "another folder's");
  {
    std::unique_ptr<UpdateLock> lock;
    ASSERT_TRUE(env.LockForUpdate(dir.Path("list.dic"), &lock).ok());
    // The holder's own temporary file stays for as long as it holds the turn.
    std::string mine;
    std::unique_ptr<File> file;
    ASSERT_TRUE(env.CreateTemp(dir.Path("list.dic"), &mine, &file).ok());
    ASSERT_TRUE(file->Close().ok());
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(env.Remove(mine).ok());
  }
  std::vector<std::string> expected = kept;
  expected.push_back("other");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Entries(), expected);
  EXPECT_TRUE(fs::exists(elsewhere));
}

TEST(Env, UpdateTurnsAreNamedByTheirFolder) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "sub");
  auto turn = [](const std::string& path) {
    std::string name;
    EXPECT_TRUE(env.TurnName(path, &name).ok()) << path;
    return name;
  };
  // Lists of one folder, however spelt, whether they exist or not.
  const std::string here = turn(dir.Path("a.dic"));
  EXPECT_FALSE(here.empty());
  EXPECT_EQ(turn(dir.Path("b.dic")), here);
  EXPECT_EQ(turn((dir.dir() / "sub" / ".." / "c.dic").string()), here);
  EXPECT_NE(turn(dir.Path("sub/a.dic")), here);
  std::string name;
  EXPECT_EQ(env.TurnName(dir.Path("nowhere") + "/a.dic", &name).code(), code::kPathNotFound);
  EXPECT_EQ(env.TurnName("", &name).code(), code::kPathNotFound);
  EXPECT_EQ(env.TurnName(dir.Path(std::string(300, 'x')), &name).code(), code::kPathNotFound);
}

}  // namespace
}  // namespace vb::test
