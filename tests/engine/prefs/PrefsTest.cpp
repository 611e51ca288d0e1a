/*
 * Tests the static Prefs functions, which work on process-wide state: in memory at first, on a
 * file between Open and Close, then in memory again. Because that state outlives a test, the
 * fixture closes it both before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "prefs/Prefs.h"
#include "prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Close();
    dir_ = fs::temp_directory_path() / ("vantor-prefs-facade-" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    Prefs::Close();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(PrefsTest, WorksInMemoryUntilOpenedAndAfterClose) {
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(Prefs::SetInt("QN_LEVEL", 3));
  EXPECT_EQ(Prefs::GetInt("QN_LEVEL", 1), 3);
  // Close throws the in-memory values away, so the default 1 comes back.
  Prefs::Close();
  EXPECT_EQ(Prefs::GetInt("QN_LEVEL", 1), 1);
  EXPECT_FALSE(Prefs::HasKey("QN_LEVEL"));
}

TEST_F(PrefsTest, OpenUsesTheFileUntilClose) {
  const fs::path file = dir_ / "prefs.db";
  // This temporary store closes at the end of the statement, which leaves 5 in the file.
  PrefsStore::Open(file)->SetInt("QN_LEVEL", 5);
  // Set in memory only; after Open the file's 5 must win over this 9.
  Prefs::SetInt("QN_LEVEL", 9);

  Prefs::Open(file);
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetInt("QN_LEVEL", 1), 5);
  Prefs::SetString("QN_WARDROBE", "1,4");
  Prefs::SetFloat("volume", 0.75f);
  Prefs::DeleteKey("QN_LEVEL");
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetString("QN_WARDROBE", "1"), "1");

  // A separate store reads the file, showing that Close saved the writes without an explicit
  // commit.
  auto store = PrefsStore::Open(file);
  EXPECT_FALSE(store->HasKey("QN_LEVEL"));
  EXPECT_EQ(store->GetString("QN_WARDROBE", "1"), "1,4");
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
}

}  // namespace
}  // namespace engine
