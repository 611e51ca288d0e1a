/*
 * Tests the preference store against real database files in a temporary folder. Most tests write
 * through one store, open the same path again and read back, so they check what reached the file
 * and not just what the first store remembers. The fixture collects error logs, and tests that
 * need more listen to trace events, count syncs through CountingVfs, or kill a forked child to see
 * what survives. Writes stay pending until Commit or until the store is closed, and they are
 * traced once they are durable; many expectations below rest on that order.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CountingVfs.h"
#include "core/Log.h"
#include "core/Trace.h"
#include "prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A database of some thirty pages, closed cleanly so that all of it is in the main file.
void FillRealDatabase(const fs::path& file) {
  auto store = PrefsStore::Open(file);
  for (int i = 0; i < 400; ++i) {
    // 400 values of 300 bytes make about 120,000 bytes, enough to spread the table over many pages
    // for the damage cases to hit.
    store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  }
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs in parallel from sharing a folder.
    dir_ = fs::temp_directory_path() /
           ("vantor-prefs-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The folder is named but not created, so tests that go straight to Open also need it to
    // create the missing parents.
    file_ = dir_ / "save" / "prefs.db";
    Log::SetObserver([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Error) errors_.emplace_back(message);
    });
  }
  void TearDown() override {
    // Both callbacks can hold references to the fixture or to a finished test's locals, so they
    // are removed here.
    Log::SetObserver({});
    Trace::SetWriter({});
    fs::remove_all(dir_);
  }

  // Files beside the database that a recovery moved aside, sorted by name.
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      const std::string name = entry.path().filename().string();
      // A log moved aside keeps its -wal ending after the new name. Skipping such companions makes
      // one recovery count as one entry.
      if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> errors_;
};

// Each case writes key "k" and then asks all three getters. The defaults -1, -1.5 and "def" differ
// from the written values, so a getter that converted would show: the string "7" must give -1 from
// GetInt, not 7. The two-step cases check that a later write replaces the type along with the
// value.
TEST_F(PrefsStoreTest, TypedValuesAnswerOnlyTheirOwnGetter) {
  struct Case {
    const char* what;
    std::function<void(PrefsStore&)> write;
    bool has;
    int asInt;
    float asFloat;
    std::string asString;
  };
  const Case cases[] = {
      {"absent", [](PrefsStore&) {}, false, -1, -1.5f, "def"},
      {"int", [](PrefsStore& s) { s.SetInt("k", 7); }, true, 7, -1.5f, "def"},
      {"float", [](PrefsStore& s) { s.SetFloat("k", 2.5f); }, true, -1, 2.5f, "def"},
      {"numeric string", [](PrefsStore& s) { s.SetString("k", "7"); }, true, -1, -1.5f, "7"},
      {"empty string", [](PrefsStore& s) { s.SetString("k", std::string_view()); }, true, -1, -1.5f,
       ""},
      {"int then string",
       [](PrefsStore& s) {
         s.SetInt("k", 7);
         s.SetString("k", "x");
       },
       true, -1, -1.5f, "x"},
      {"string then float",
       [](PrefsStore& s) {
         s.SetString("k", "x");
         s.SetFloat("k", 0.25f);
       },
       true, -1, 0.25f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = PrefsStore::Open(file_);
    // The cases share one file, so the key left by the previous case has to go first.
    store->DeleteAll();
    c.write(*store);
    // The right side runs first: the new store is opened while the old one still exists, and the
    // assignment then lets the old one go. No Commit was called, so the reads below depend on
    // closing a store to save its writes.
    store = PrefsStore::Open(file_);
    EXPECT_EQ(store->HasKey("k"), c.has);
    EXPECT_EQ(store->GetInt("k", -1), c.asInt);
    EXPECT_EQ(store->GetFloat("k", -1.5f), c.asFloat);
    EXPECT_EQ(store->GetString("k", "def"), c.asString);
  }
  auto store = PrefsStore::Open(file_);
  // Without a default argument, a missing key reads as zero or as an empty string.
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsStoreTest, ValuesReadBackExactlyAfterReopen) {
  // Given as bit patterns and compared as such, because NaN differs from itself and -0 equals 0 in
  // a float comparison.
  const std::uint32_t floatBits[] = {
      0x3dcccccd,  // 0.1f
      0x80000000,  // -0
      0x00000001,  // smallest subnormal
      0x7f7fffff,  // largest finite
      0xff800000,  // -infinity
      0x7fc12345,  // quiet NaN with a payload
      0xffbfffff,  // negative NaN
  };
  const int ints[] = {INT_MIN, -1, 0, INT_MAX};
  // Text that a numeric column would alter: "0012" would lose its zeros, "1e3" could become 1000,
  // and the twenty nines do not fit 64 bits. The explicit length 3 keeps the embedded zero byte,
  // which a plain C string would end at.
  const std::string strings[] = {"",
                                 "0012",
                                 "99999999999999999999",
                                 "1e3",
                                 std::string("a\0b", 3),
                                 "ключ ✓",
                                 std::string(5000, 'x')};
  {
    auto store = PrefsStore::Open(file_);
    for (std::uint32_t bits : floatBits) {
      // The bits are printed in decimal, so 0x00000001 is stored under "f1"; the letters f, i and
      // s keep the three groups apart.
      store->SetFloat("f" + std::to_string(bits), std::bit_cast<float>(bits));
    }
    for (int i : ints) store->SetInt("i" + std::to_string(i), i);
    for (std::size_t n = 0; n < std::size(strings); ++n) {
      store->SetString("s" + std::to_string(n), strings[n]);
    }
  }
  auto store = PrefsStore::Open(file_);
  for (std::uint32_t bits : floatBits) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(bits))), bits)
        << std::hex << bits;
  }
  for (int i : ints) EXPECT_EQ(store->GetInt("i" + std::to_string(i)), i);
  for (std::size_t n = 0; n < std::size(strings); ++n) {
    EXPECT_EQ(store->GetString("s" + std::to_string(n), "def"), strings[n]) << n;
  }
}

TEST_F(PrefsStoreTest, DeleteRemovesOnlyItsKeyAndDeleteAllEverything) {
  {
    auto store = PrefsStore::Open(file_);
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that was never set must leave the others alone.
    store->DeleteKey("never set");
  }
  auto store = PrefsStore::Open(file_);
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
  EXPECT_EQ(store->GetString("c"), "3");
  store->DeleteAll();
  store = PrefsStore::Open(file_);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  // An emptied store must still accept writes.
  store->SetInt("a", 5);
  EXPECT_EQ(store->GetInt("a"), 5);
}

// Keys with quotes, SQL text and LIKE wildcards must behave as plain strings, both when they are
// stored and when they are matched.
TEST_F(PrefsStoreTest, KeysAreTakenVerbatim) {
  const std::string keys[] = {
      "it's", "\"quoted\"",      "'; DROP TABLE prefs; --", "a%", "a_",
      "%",    "key with spaces", "Stealth_Time+1",          "",   "ключ",
  };
  {
    auto store = PrefsStore::Open(file_);
    for (const std::string& key : keys) store->SetString(key, "value of " + key);
    // Pasted into a statement, this would match every row; as a bound value it is just a key that
    // does not exist, so the reads below still find everything.
    store->DeleteKey("x' OR '1'='1");
    store->DeleteKey("*");
  }
  auto store = PrefsStore::Open(file_);
  for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), "value of " + key) << key;
  // Under LIKE, "ab" would match the stored "a%" and "a_", and "A%" would match regardless of
  // case.
  EXPECT_FALSE(store->HasKey("ab"));
  EXPECT_FALSE(store->HasKey("A%"));
  // As a pattern this would remove the other keys too; "a%" has to survive it.
  store->DeleteKey("%");
  EXPECT_FALSE(store->HasKey("%"));
  EXPECT_TRUE(store->HasKey("a%"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsStoreTest, WritesAreSeenAtOnceAndTracedOnlyOnceCommitted) {
  // Declared before the store, so it still exists if closing the store traces something.
  std::vector<nlohmann::json> events;
  Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    events.push_back({{"ev", ev}, {"fields", fields}});
  });
  auto store = PrefsStore::Open(file_);
  store->SetInt("QB_MONEY", 95);
  store->SetFloat("f", 0.5f);
  store->SetString("QN_WARDROBE", "1,3");
  EXPECT_EQ(store->GetInt("QB_MONEY"), 95);
  EXPECT_TRUE(store->HasKey("f"));
  store->DeleteKey("f");
  EXPECT_FALSE(store->HasKey("f"));
  EXPECT_TRUE(store->HasPending());
  EXPECT_TRUE(events.empty()) << "traced before it was durable";

  EXPECT_TRUE(store->Commit());
  // One event per write, in the order of the calls and not merged by key: "f" appears first with
  // 0.5 and again with null for its deletion.
  const std::vector<nlohmann::json> expected = {
      {{"ev", "pref"}, {"fields", {{"key", "QB_MONEY"}, {"value", 95}}}},
      {{"ev", "pref"}, {"fields", {{"key", "f"}, {"value", 0.5}}}},
      {{"ev", "pref"}, {"fields", {{"key", "QN_WARDROBE"}, {"value", "1,3"}}}},
      {{"ev", "pref"}, {"fields", {{"key", "f"}, {"value", nullptr}}}},
  };
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(store->HasPending());
  // With nothing pending, Commit succeeds and adds no event.
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(events.size(), expected.size());

  store->SetInt("QB_MONEY", 100);
  store->Commit();
  ASSERT_EQ(events.size(), expected.size() + 1);
  EXPECT_EQ(events.back()["fields"]["value"], 100);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsStoreTest, AFrameOfTenWritesCostsAtMostOneSync) {
  // Has to exist before the store opens, since SQLite picks the default file system at that point.
  // Being declared first, it is also destroyed after the store has closed.
  prefstest::CountingVfs vfs;
  auto store = PrefsStore::Open(file_);
  // Gets the syncs of creating and first filling the database out of the way before counting
  // starts.
  store->SetInt("warm", 1);
  store->Commit();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    vfs.ResetCount();
    for (int i = 0; i < 10; ++i) {
      // The value differs in each frame, for example 23 for key3 in frame 2, so a stale read would
      // be noticed.
      store->SetInt("key" + std::to_string(i), frame * 10 + i);
      EXPECT_EQ(store->GetInt("key" + std::to_string(i)), frame * 10 + i);
    }
    EXPECT_EQ(vfs.syncs(), 0);
    EXPECT_TRUE(store->Commit());
    // Together with the next check this means exactly one sync; the two bounds fail for different
    // reasons.
    EXPECT_LE(vfs.syncs(), 1);
    EXPECT_GE(vfs.syncs(), 1) << "a commit must reach the disk";
    vfs.ResetCount();
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(vfs.syncs(), 0) << "a frame that wrote nothing syncs nothing";
  }
  EXPECT_TRUE(errors_.empty());
}

// Follows one failing stretch from start to end. While syncs fail, Commit returns false, the
// writes stay readable and pending, one error is logged and nothing is traced. Once syncs work
// again, a single Commit saves both writes and traces them in their original order.
TEST_F(PrefsStoreTest, AFailedCommitIsLoggedOnceKeptReadableAndRetried) {
  std::vector<std::string> traced;
  Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
    if (ev == "pref") traced.push_back(fields["key"].get<std::string>());
  });
  prefstest::CountingVfs vfs;
  auto store = PrefsStore::Open(file_);
  store->SetInt("QN_LEVEL", 3);
  ASSERT_TRUE(store->Commit());
  // Drops the QN_LEVEL event of the good commit, so the later checks see just the failing stretch.
  traced.clear();

  vfs.SetFailSyncs(true);
  store->SetInt("QB_MONEY", 90);
  EXPECT_FALSE(store->Commit());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
  EXPECT_EQ(store->GetInt("QB_MONEY"), 90) << "the run goes on with what it wrote";
  store->SetString("QN_WARDROBE", "1,2");
  EXPECT_FALSE(store->Commit());
  EXPECT_EQ(errors_.size(), 1u) << "one report per failing stretch";
  EXPECT_TRUE(traced.empty()) << "a write that is not durable must not be traced";
  EXPECT_EQ(store->GetInt("QB_MONEY"), 90);
  EXPECT_EQ(store->GetString("QN_WARDROBE"), "1,2");

  vfs.SetFailSyncs(false);
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(traced, (std::vector<std::string>{"QB_MONEY", "QN_WARDROBE"}));
  store = PrefsStore::Open(file_);
  EXPECT_EQ(store->GetInt("QN_LEVEL"), 3);
  EXPECT_EQ(store->GetInt("QB_MONEY"), 90);
  EXPECT_EQ(store->GetString("QN_WARDROBE"), "1,2");
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PrefsStoreTest, RestorePutsASnapshotBackWithoutTracing) {
  int traced = 0;
  Trace::SetWriter([&](std::string_view ev, const nlohmann::json&) { traced += ev == "pref"; });
  auto store = PrefsStore::Open(file_);
  store->SetInt("QN_LEVEL", 4);
  store->SetFloat("volume", -0.0f);
  store->SetString("QN_WARDROBE", "1,2");
  // Taken before Commit, so the three rows show that a snapshot includes pending writes.
  const std::vector<PrefsStore::Row> start = store->Snapshot();
  ASSERT_EQ(start.size(), 3u);
  store->Commit();
  store->SetInt("QN_LEVEL", 5);
  store->SetInt("QB_MONEY", 90);
  store->DeleteKey("QN_WARDROBE");
  // The Commit above traced its writes; counting restarts here so that only Restore is measured.
  traced = 0;

  // Restore has to undo a changed value, an added key and a deleted key that are all still
  // pending. It must drop those writes and save the snapshot itself, since nothing is pending
  // afterwards and the reopened store already shows the old rows.
  EXPECT_TRUE(store->Restore(start));
  EXPECT_EQ(traced, 0);
  EXPECT_FALSE(store->HasPending());
  store = PrefsStore::Open(file_);
  EXPECT_EQ(store->Snapshot(), start);
  EXPECT_EQ(store->GetInt("QN_LEVEL"), 4);
  EXPECT_FALSE(store->HasKey("QB_MONEY"));
  // The default 1 reveals a missing key, and the bit comparison tells -0 from 0.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("volume", 1)), 0x80000000u);
}

// The child commits, reports one byte through the pipe and then sleeps, so it is killed with the
// store still open. What the parent reads back therefore comes from Commit and not from an orderly
// close.
TEST_F(PrefsStoreTest, CommittedWritesSurviveSigkill) {
  fs::create_directories(dir_);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = PrefsStore::Open(file_);
    const bool written = store->SetInt("QB_MONEY", 10) && store->SetInt("QB_MONEY", 250) &&
                         store->SetFloat("f", 0.1f) && store->SetString("QN_WARDROBE", "1,2") &&
                         store->Commit();
    if (written && write(ready[1], "k", 1) == 1) {
      for (;;) pause();
    }
    // Leaves without running destructors or the test framework's exit code in the forked copy.
    _exit(1);
  }
  // With the parent's copy of the write end closed, the read below returns 0 if the child ends
  // early; otherwise it would block.
  close(ready[1]);
  char byte = 0;
  const ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // The child is reaped before the assertions, so a failure does not leave it behind.
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the child did not finish its writes";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = PrefsStore::Open(file_);
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("QB_MONEY"), 250);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);
  EXPECT_EQ(store->GetString("QN_WARDROBE"), "1,2");
  EXPECT_TRUE(errors_.empty());
}

// A child plays frames that each write ten keys with the frame's number and commit, tracing
// into a pipe; it is killed at moments spread over its writes. Every traced write must be
// there afterwards, each frame's batch whole or not at all, in a database that checks sound.
TEST_F(PrefsStoreTest, EveryTracedWriteSurvivesSigkillAtAnyMoment) {
  constexpr int kKeys = 10;
  // Opening takes a few milliseconds; after that a frame commits about every half millisecond.
  const int delaysMicros[] = {0, 3000, 6000, 7500, 9000, 11000, 14000, 18000, 25000, 40000};
  for (int delay : delaysMicros) {
    SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
    // Each delay starts without a database, so the early kills also hit its creation.
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    int lines[2];
    ASSERT_EQ(pipe(lines), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(lines[0]);
      Trace::SetWriter([&](std::string_view ev, const nlohmann::json& fields) {
        if (ev != "pref") return;
        // One line per write, such as "key3 17". Lines this short go into a pipe whole, so a kill
        // does not leave half of one.
        const std::string line =
            fields["key"].get<std::string>() + " " + fields["value"].dump() + "\n";
        if (write(lines[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
          _exit(2);
      });
      auto store = PrefsStore::Open(file_);
      for (int frame = 1;; ++frame) {
        for (int k = 0; k < kKeys; ++k) store->SetInt("key" + std::to_string(k), frame);
        store->Commit();
      }
    }
    // Needed for the read loop below to end: end of file comes once no process holds the write
    // end.
    close(lines[1]);
    usleep(static_cast<useconds_t>(delay));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string text;
    char buffer[4096];
    // What the child wrote stays in the pipe after its death, so it can be collected now.
    for (ssize_t n; (n = read(lines[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(lines[0]);

    std::map<std::string, int> lastTraced;
    std::istringstream in(text);
    // Later lines overwrite earlier ones, leaving the newest traced frame for each key.
    for (std::string key, value; in >> key >> value;) lastTraced[key] = std::stoi(value);
    // A short delay can kill the child before the database exists; that is fine as long as nothing
    // was traced.
    if (!fs::exists(file_)) {
      EXPECT_TRUE(lastTraced.empty()) << "traced writes without a database";
      continue;
    }

    sqlite3* db = nullptr;
    // Checked through SQLite directly and before the store opens, because the store would replace
    // a damaged file and hide the damage. Without the create flag, a missing file is an error.
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    auto store = PrefsStore::Open(file_);
    EXPECT_FALSE(store->IsInMemory());
    // Zero if no frame was committed; the other keys must then read zero as well.
    const int stored = store->GetInt("key0", 0);
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = "key" + std::to_string(k);
      EXPECT_EQ(store->GetInt(key, 0), stored) << key << ": a frame's batch was split";
      // Greater is allowed because tracing follows the commit. If the kill comes after key3 of
      // frame 7 is traced, key9 was last traced with 6 but is stored as 7. A key that was not
      // traced counts as 0.
      EXPECT_GE(store->GetInt(key, 0), lastTraced[key]) << key << ": a traced write was lost";
    }
    EXPECT_TRUE(errors_.empty());
  }
}

// Each case damages the file in its own way; Open must then report once, move the damaged file
// aside unchanged and continue with an empty database on disk.
TEST_F(PrefsStoreTest, DamagedFileIsSetAsideAndReplaced) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"garbage",
       [](const fs::path& file) {
         std::string bytes;
         // A fixed pattern that starts with bytes 11 and 48, so it lacks the SQLite header and is
         // the same in each run.
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
         WriteBytes(file, bytes);
         WriteBytes(file.string() + "-wal", "not a log either");
       }},
      {"truncated",
       [](const fs::path& file) {
         FillRealDatabase(file);
         // Makes sure that the resize really cuts something off.
         ASSERT_GT(fs::file_size(file), 40000u);
         // With pages of 4096 bytes this ends inside the tenth page, since 40000 / 4096 is about
         // 9.8.
         fs::resize_file(file, 40000);
       }},
      {"scribbled page",
       [](const fs::path& file) {
         FillRealDatabase(file);
         // Opened for reading as well, because writing alone would empty the file.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.seekp(5 * 4096);  // the header of one of the table's pages
         out << std::string(8, '\xff');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    c.damage(file_);
    // Read before Open, which moves the file away.
    const std::string original = ReadBytes(file_);
    const bool hadLog = fs::exists(file_.string() + "-wal");
    const std::string originalLog = hadLog ? ReadBytes(file_.string() + "-wal") : "";
    errors_.clear();

    auto store = PrefsStore::Open(file_);

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
    const std::vector<fs::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];
    EXPECT_EQ(ReadBytes(aside[0]), original);
    if (hadLog) {
      EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalLog);
    }

    EXPECT_FALSE(store->IsInMemory());
    // The truncated and scribbled files came from a database with key1, so its absence shows that
    // the replacement starts empty.
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_TRUE(store->SetInt("QN_LEVEL", 4));
    store = PrefsStore::Open(file_);
    EXPECT_EQ(store->GetInt("QN_LEVEL"), 4);
    // Still one error: the replacement opens without another recovery.
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(PrefsStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  fs::create_directories(file_.parent_path());
  WriteBytes(file_, std::string(2048, 'A'));
  // The returned store is dropped at once, so the file is closed before the next line damages it
  // again.
  PrefsStore::Open(file_);
  WriteBytes(file_, std::string(2048, 'B'));
  PrefsStore::Open(file_);

  const std::vector<fs::path> aside = SetAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Sorted by content, because the order of the names need not follow the order of the recoveries.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(2048, 'A'));
  EXPECT_EQ(contents[1], std::string(2048, 'B'));
}

// A plain file stands where the folder is needed, so the database cannot be created. Open must
// still return a usable store, report once, and leave the obstacle as it was.
TEST_F(PrefsStoreTest, UnusableFolderFallsBackToMemory) {
  fs::create_directories(dir_);
  WriteBytes(dir_ / "save", "a file where the save folder should be");

  auto store = PrefsStore::Open(file_);

  ASSERT_TRUE(store);
  EXPECT_TRUE(store->IsInMemory());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find("progress will not be kept"), std::string::npos) << errors_[0];
  EXPECT_TRUE(store->SetInt("QB_MONEY", 5));
  EXPECT_EQ(store->GetInt("QB_MONEY"), 5);
  EXPECT_EQ(ReadBytes(dir_ / "save"), "a file where the save folder should be");
}

}  // namespace
}  // namespace engine
