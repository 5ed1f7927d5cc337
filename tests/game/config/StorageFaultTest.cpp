#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

struct Progress {
  int32_t ClearCount = 0;
  void SaveProperties(SavePropertyVisitor& p) { p("ClearCount", ClearCount); }
};

// Each way storage fails under a save that worked before it: the save
// reports failure once to the platform and the last good file survives.
TEST(StorageFault, FailedSaveIsReportedAndTheLastGoodSaveSurvives) {
  struct Case {
    const char* what;
    // Breaks storage after the good save; returns the file the good save must still be in.
    std::function<fs::path(HeadlessPlatform&, const fs::path& saveFile)> breakIt;
  };
  const Case cases[] = {
      {"full disk",
       [](HeadlessPlatform& p, const fs::path& file) {
         p.SetStorageFault(ENOSPC);
         return file;
       }},
      {"save file is a folder",
       [](HeadlessPlatform&, const fs::path& file) {
         const fs::path kept = file.string() + ".kept";
         fs::rename(file, kept);
         fs::create_directory(file);
         return kept;
       }},
      {"temporary file cannot be made",
       [](HeadlessPlatform&, const fs::path& file) {
         fs::create_directory(file.string() + ".tmp");
         return file;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform platform;
    SaveSerializer store;
    ASSERT_TRUE(store.Save("P", Progress{4}));
    const std::string good = ReadText(store.File());
    EXPECT_EQ(platform.StorageFailures(), 0);

    const fs::path kept = c.breakIt(platform, store.File());
    EXPECT_FALSE(store.Save("P", Progress{5}));
    EXPECT_FALSE(store.Save("P", Progress{6}));
    EXPECT_EQ(platform.StorageFailures(), 2);
    EXPECT_FALSE(platform.LastStorageError().empty());
    EXPECT_TRUE(platform.TakeStorageFailureNotice());
    EXPECT_FALSE(platform.TakeStorageFailureNotice()) << "the player is told once";
    EXPECT_EQ(ReadText(kept), good);
  }
}

TEST(StorageFault, DataFolderThatIsAFileFailsEverySave) {
  const fs::path dir = fs::temp_directory_path() / ("moneylane-file-dir-" + std::to_string(::getpid()));
  WriteText(dir, "not a folder");
  {
    HeadlessPlatform::Options o;
    o.dataDir = dir;
    HeadlessPlatform platform(o);
    SaveSerializer store;
    EXPECT_FALSE(store.Save("P", Progress{1}));
    EXPECT_EQ(platform.StorageFailures(), 1);
    EXPECT_NE(platform.LastStorageError().find(dir.string()), std::string::npos) << platform.LastStorageError();
  }
  EXPECT_EQ(ReadText(dir), "not a folder");
  fs::remove(dir);
}

// What a save does when the system itself refuses the write, each in a
// child process (it changes the process's limits or its user): the save
// fails, the platform gets the system's reason, and the good file stays.
TEST(StorageFault, WritesTheSystemRefusesAreReportedWithItsReason) {
  struct Case {
    const char* what;
    int error;
    // Runs in the child, before the save that must fail.
    std::function<void(const fs::path& dir, const fs::path& saveFile)> breakIt;
  };
  const Case cases[] = {
      {"read-only data folder", EACCES,
       [](const fs::path& dir, const fs::path&) {
         ::chmod(dir.c_str(), 0555);
         // Root writes anywhere: the child gives that up first.
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
       }},
      {"full disk", ENOSPC,
       [](const fs::path&, const fs::path& file) {
         if (::symlink("/dev/full", (file.string() + ".tmp").c_str()) != 0) ::_exit(90);
       }},
      {"disk filling up mid-write", EFBIG,
       [](const fs::path&, const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{16, 16};
         if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("moneylane-refused-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);
    const fs::path file = dir / "save.json";
    {
      HeadlessPlatform::Options o;
      o.dataDir = dir;
      HeadlessPlatform platform(o);
      ASSERT_TRUE(SaveSerializer(file).Save("P", Progress{4}));
    }
    const std::string good = ReadText(file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      c.breakIt(dir, file);
      HeadlessPlatform::Options o;
      o.dataDir = dir;
      HeadlessPlatform platform(o);
      const bool saved = SaveSerializer(file).Save("P", Progress{5});
      const bool reason = platform.LastStorageError().find(std::strerror(c.error)) != std::string::npos;
      ::_exit(saved                                  ? 91
              : platform.StorageFailures() != 1      ? 92
              : !reason                              ? 93
              : !platform.TakeStorageFailureNotice() ? 94
                                                     : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the save brought the process down";
    // 90: the fault could not be set up; 91: the save claimed success; 92:
    // not reported once; 93: without the system's reason; 94: no notice.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(file), good);
    fs::permissions(dir, fs::perms::all);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
}  // namespace ml
