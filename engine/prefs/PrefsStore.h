// Typed key-value preferences kept in one SQLite database file. Writes are batched: they join
// one open transaction, seen by reads at once and made durable together by Commit, which the
// game calls once at the end of each frame, so a frame costs at most one sync.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  // One stored value as the database holds it, for snapshots.
  struct Row {
    std::string key;
    std::string kind;         // "int", "float" or "string"
    std::int64_t number = 0;  // an int, or a float's bit pattern
    std::string text;
    bool operator==(const Row&) const = default;
  };

  // Never null: a file that cannot be used is set aside and replaced by a fresh database, and if
  // no file can be made at all the store lives in memory. Each such case is logged as an error.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefsStore> OpenInMemory();
  // Commits what is still pending.
  ~PrefsStore();

  // Getters return `def` when the key is absent or holds a value of another type; they see the
  // writes not committed yet.
  int GetInt(std::string_view key, int def = 0);
  float GetFloat(std::string_view key, float def = 0.0f);
  std::string GetString(std::string_view key, std::string_view def = "");

  // Setters replace any value under `key`, whatever its type; true once the write is in the
  // batch. It is durable, and traced as `pref`, once the next Commit succeeds.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Makes the batch durable in one transaction (one sync), then traces each write in it. On
  // failure the error is logged, the batch stays readable and is tried again by the next
  // Commit; nothing of it is traced until then. True when nothing is left pending.
  bool Commit();
  bool HasPending() const { return !pending_.empty(); }

  // Every stored value, pending writes included, in key order.
  std::vector<Row> Snapshot();
  // Replaces everything with `rows` and commits, tracing nothing (a run put back to its start).
  bool Restore(const std::vector<Row>& rows);

  // True when nothing written here outlives the process.
  bool IsInMemory() const { return inMemory_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  // A change waiting in the open transaction: replayed if a failed commit rolled it back, and
  // traced once it is durable.
  struct Change {
    enum class Op { Set, Delete, DeleteAll } op;
    Row row;  // the key alone for Delete
    bool traced = true;
  };

  // Null, with `error` set, when `name` cannot be opened as a usable preferences database.
  static std::unique_ptr<PrefsStore> Connect(const std::string& name, bool inMemory,
                                             std::string& error);
  PrefsStore(std::string name, bool inMemory) : name_(std::move(name)), inMemory_(inMemory) {}
  bool Prepare(std::string& error);
  // Binds `key` as parameter 1 and steps once, logging a failure; the caller resets.
  int Step(sqlite3_stmt* statement, std::string_view key);
  // Looks up `key` with `kind`; on true the value is column 0 of `select_` until it is reset.
  bool Find(std::string_view key, const char* kind);
  // Runs a statement whose other parameters are bound; true when it completed.
  bool Run(sqlite3_stmt* statement, std::string_view key);
  // Opens the batch's transaction if none is open, writing the batch again into it if a failure
  // rolled it back.
  bool Begin();
  // Applies one change inside the open transaction.
  bool Apply(const Change& change);
  // Applies `change` to the batch and keeps it for the commit.
  bool Write(Change change);
  static void TraceChange(const Change& change);

  std::string name_;
  bool inMemory_;
  // Before the statements, so that it is closed after them.
  std::unique_ptr<sqlite3, Closer> db_;
  Statement select_;
  Statement has_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Statement all_;
  Statement begin_;
  Statement commit_;
  std::vector<Change> pending_;
  bool failing_ = false;  // the last commit failed; logged once until one succeeds
};

}  // namespace engine
