#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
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

}  // namespace
}  // namespace ml
