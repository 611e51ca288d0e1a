// Typed key-value preferences kept in one SQLite database file, durable once a setter returns.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  // Never null: a file that cannot be used is set aside and replaced by a fresh database, and if
  // no file can be made at all the store lives in memory. Each such case is logged as an error.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefsStore> OpenInMemory();

  // Getters return `def` when the key is absent or holds a value of another type.
  int GetInt(std::string_view key, int def = 0);
  float GetFloat(std::string_view key, float def = 0.0f);
  std::string GetString(std::string_view key, std::string_view def = "");

  // Setters replace any value under `key`, whatever its type; true once the write is durable.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True when nothing written here outlives the process.
  bool IsInMemory() const { return inMemory_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  // Null, with `error` set, when `name` cannot be opened as a usable preferences database.
  static std::unique_ptr<PrefsStore> Connect(const std::string& name, bool inMemory,
                                             std::string& error);
  explicit PrefsStore(bool inMemory) : inMemory_(inMemory) {}
  bool Prepare(std::string& error);
  // Binds `key` as parameter 1 and steps once, logging a failure; the caller resets.
  int Step(sqlite3_stmt* statement, std::string_view key);
  // Looks up `key` with `kind`; on true the value is column 0 of `select_` until it is reset.
  bool Find(std::string_view key, const char* kind);
  // Runs a statement whose other parameters are bound; true when it completed.
  bool Run(sqlite3_stmt* statement, std::string_view key);
  // Writes the value already bound to `upsert_` and traces it.
  bool Store(std::string_view key, const char* kind, const nlohmann::json& traced);

  bool inMemory_;
  // Before the statements, so that it is closed after them.
  std::unique_ptr<sqlite3, Closer> db_;
  Statement select_;
  Statement has_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
};

}  // namespace engine
