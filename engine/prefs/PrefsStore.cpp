#include "prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Trace.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Runs `sql`; `first` receives the first column of the first row, if any.
bool Exec(sqlite3* db, const char* sql, std::string& error, std::string* first = nullptr) {
  char* message = nullptr;
  auto keepFirst = [](void* out, int columns, char** values, char**) {
    auto* text = static_cast<std::string*>(out);
    if (text && text->empty() && columns > 0 && values[0]) *text = values[0];
    return 0;
  };
  if (sqlite3_exec(db, sql, keepFirst, first, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                    static_cast<int>(text.size()), SQLITE_STATIC);
}

fs::path WithSuffix(fs::path path, std::string_view suffix) { return path += suffix; }

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Moves `file` and its -wal/-shm companions to the first free "<file>.corrupt-<time>[-n]", so
// the copy stays openable with its journal and nothing that is already there gets replaced.
bool SetAside(const fs::path& file, fs::path& aside, std::string& error) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  constexpr const char* kCompanions[] = {"", "-wal", "-shm"};
  for (int n = 0;; ++n) {
    aside = n == 0 ? base : WithSuffix(base, "-" + std::to_string(n));
    if (std::none_of(std::begin(kCompanions), std::end(kCompanions),
                     [&](const char* suffix) { return Exists(WithSuffix(aside, suffix)); })) {
      break;
    }
  }
  for (const char* suffix : kCompanions) {
    const fs::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = "cannot move " + Utf8(from) + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

void PrefsStore::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }
void PrefsStore::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsStore::~PrefsStore() {
  if (db_) Commit();
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
  const std::string path = Utf8(file);
  std::string error;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = ec.message();
  } else if (auto store = Connect(path, false, error)) {
    return store;
  } else if (Exists(file)) {
    fs::path aside;
    std::string moveError;
    if (!SetAside(file, aside, moveError)) {
      Log::Error("prefs: " + path + " is unusable (" + error + ") and could not be set aside (" +
                 moveError + ")");
    } else {
      Log::Error("prefs: " + path + " is unusable (" + error + "); moved it to " + Utf8(aside) +
                 " and started a fresh one");
      if (auto fresh = Connect(path, false, error)) return fresh;
    }
  }
  Log::Error("prefs: cannot keep preferences in " + path + " (" + error +
             "); they live in memory only, progress will not be kept");
  return OpenInMemory();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  std::string error;
  auto store = Connect(":memory:", true, error);
  if (!store) Log::Error("prefs: cannot make an in-memory store (" + error + ")");
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::Connect(const std::string& name, bool inMemory,
                                                std::string& error) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(name, inMemory));
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_.reset(db);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return nullptr;
  }
  if (!store->Prepare(error)) return nullptr;
  return store;
}

bool PrefsStore::Prepare(std::string& error) {
  sqlite3* db = db_.get();
  // Until the file is known to be sound, closing must not fold its journal into it: a file set
  // aside keeps exactly the bytes it was found with.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string verdict;
  if (!Exec(db, "PRAGMA integrity_check", error, &verdict)) return false;
  if (verdict != "ok") {
    error = "integrity check: " + verdict;
    return false;
  }
  if (!inMemory_) {
    std::string mode;
    if (!Exec(db, "PRAGMA journal_mode = WAL", error, &mode)) return false;
    if (mode != "wal") {
      error = "journal mode stays " + mode;
      return false;
    }
    // In WAL mode NORMAL would already survive the process being killed, since a commit is in
    // the operating system's hands once it returns; FULL also syncs the log on every commit so
    // a frame's writes survive power loss too. Writes are batched per frame, so that is one
    // sync on the few frames that write (a win, a purchase, a reward paid, a setting).
    if (!Exec(db, "PRAGMA synchronous = FULL", error)) return false;
  }
  // The value column has no declared type so SQLite keeps each value exactly as bound; a string
  // that looks like a number stays a string.
  if (!Exec(db,
            "CREATE TABLE IF NOT EXISTS prefs ("
            " key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
            error)) {
    return false;
  }
  const std::pair<Statement*, const char*> statements[] = {
      {&select_, "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2"},
      {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&all_, "SELECT key, kind, value FROM prefs ORDER BY key"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    statement->reset(prepared);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

int PrefsStore::Step(sqlite3_stmt* statement, std::string_view key) {
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("prefs: key '" + std::string(key) + "': " + sqlite3_errmsg(db_.get()));
  }
  return rc;
}

bool PrefsStore::Find(std::string_view key, const char* kind) {
  sqlite3_bind_text(select_.get(), 2, kind, -1, SQLITE_STATIC);
  if (Step(select_.get(), key) == SQLITE_ROW) return true;
  sqlite3_reset(select_.get());
  return false;
}

bool PrefsStore::Run(sqlite3_stmt* statement, std::string_view key) {
  const bool done = Step(statement, key) == SQLITE_DONE;
  sqlite3_reset(statement);
  return done;
}

int PrefsStore::GetInt(std::string_view key, int def) {
  if (!Find(key, "int")) return def;
  const int value = sqlite3_column_int(select_.get(), 0);
  sqlite3_reset(select_.get());
  return value;
}

float PrefsStore::GetFloat(std::string_view key, float def) {
  if (!Find(key, "float")) return def;
  const auto bits = static_cast<std::uint32_t>(sqlite3_column_int64(select_.get(), 0));
  sqlite3_reset(select_.get());
  return std::bit_cast<float>(bits);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) {
  if (!Find(key, "string")) return std::string(def);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 0));
  std::string value(text ? text : "", sqlite3_column_bytes(select_.get(), 0));
  sqlite3_reset(select_.get());
  return value;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
  return Write({Change::Op::Set, {std::string(key), "int", value, {}}});
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  // Kept as its bit pattern: SQLite stores NaN as NULL, and this way every float, NaN payloads
  // and negative zero included, reads back as written.
  return Write(
      {Change::Op::Set, {std::string(key), "float", std::bit_cast<std::uint32_t>(value), {}}});
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  return Write({Change::Op::Set, {std::string(key), "string", 0, std::string(value)}});
}

bool PrefsStore::HasKey(std::string_view key) {
  const bool found = Step(has_.get(), key) == SQLITE_ROW;
  sqlite3_reset(has_.get());
  return found;
}

void PrefsStore::DeleteKey(std::string_view key) {
  Write({Change::Op::Delete, {std::string(key), {}, 0, {}}});
}

void PrefsStore::DeleteAll() {
  if (!Write({Change::Op::DeleteAll, {}})) {
    Log::Error(std::string("prefs: cannot delete all keys: ") + sqlite3_errmsg(db_.get()));
  }
}

bool PrefsStore::Begin() {
  sqlite3* db = db_.get();
  if (!sqlite3_get_autocommit(db)) return true;
  const int rc = sqlite3_step(begin_.get());
  sqlite3_reset(begin_.get());
  if (rc != SQLITE_DONE) {
    Log::Error("prefs: cannot start a write to " + name_ + ": " + sqlite3_errmsg(db));
    return false;
  }
  // A failed statement or commit may have rolled the batch back: write it again, so that reads
  // and the next commit have all of it.
  for (const Change& c : pending_) {
    if (!Apply(c)) {
      std::string ignored;
      Exec(db, "ROLLBACK", ignored);
      return false;
    }
  }
  return true;
}

bool PrefsStore::Apply(const Change& change) {
  const Row& row = change.row;
  switch (change.op) {
    case Change::Op::Set:
      sqlite3_bind_text(upsert_.get(), 2, row.kind.c_str(), -1, SQLITE_STATIC);
      if (row.kind == "string") {
        BindText(upsert_.get(), 3, row.text);
      } else {
        sqlite3_bind_int64(upsert_.get(), 3, row.number);
      }
      return Run(upsert_.get(), row.key);
    case Change::Op::Delete:
      return Run(delete_.get(), row.key);
    case Change::Op::DeleteAll: {
      const bool done = sqlite3_step(deleteAll_.get()) == SQLITE_DONE;
      sqlite3_reset(deleteAll_.get());
      return done;
    }
  }
  return false;
}

bool PrefsStore::Write(Change change) {
  if (!db_ || !Begin() || !Apply(change)) return false;
  pending_.push_back(std::move(change));
  return true;
}

void PrefsStore::TraceChange(const Change& change) {
  if (!change.traced || !Trace::Enabled()) return;
  const Row& row = change.row;
  switch (change.op) {
    case Change::Op::Set:
      if (row.kind == "int") {
        Trace::Emit("pref", {{"key", row.key}, {"value", static_cast<int>(row.number)}});
      } else if (row.kind == "float") {
        const auto bits = static_cast<std::uint32_t>(row.number);
        Trace::Emit("pref",
                    {{"key", row.key}, {"value", Trace::Number(std::bit_cast<float>(bits))}});
      } else {
        Trace::Emit("pref", {{"key", row.key}, {"value", row.text}});
      }
      break;
    case Change::Op::Delete:
      Trace::Emit("pref", {{"key", row.key}, {"value", nullptr}});
      break;
    case Change::Op::DeleteAll:
      break;
  }
}

bool PrefsStore::Commit() {
  if (pending_.empty()) return true;
  if (!db_) return false;
  sqlite3* db = db_.get();
  std::string error;
  if (Begin()) {
    const int rc = sqlite3_step(commit_.get());
    if (rc == SQLITE_DONE) {
      sqlite3_reset(commit_.get());
      if (failing_) Log::Warning("prefs: " + name_ + " is being saved again");
      failing_ = false;
      const std::vector<Change> done = std::move(pending_);
      pending_.clear();
      for (const Change& c : done) TraceChange(c);
      return true;
    }
    error = sqlite3_errmsg(db);
    sqlite3_reset(commit_.get());
  } else {
    error = sqlite3_errmsg(db);
  }
  const bool firstFailure = !failing_;
  failing_ = true;
  if (firstFailure) {
    Log::Error("prefs: cannot save " + std::to_string(pending_.size()) + " change(s) to " + name_ +
               " (" + error + "); the game keeps them and tries again at the end of each frame");
  }
  // Whatever SQLite kept of the failed transaction, start it over, so reads go on seeing the
  // batch until a commit succeeds.
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", error);
  Begin();
  return false;
}

std::vector<PrefsStore::Row> PrefsStore::Snapshot() {
  std::vector<Row> rows;
  if (!db_) return rows;
  sqlite3_stmt* all = all_.get();
  while (sqlite3_step(all) == SQLITE_ROW) {
    Row row;
    row.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                   sqlite3_column_bytes(all, 0));
    row.kind = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
    if (row.kind == "string") {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
      row.text.assign(text ? text : "", sqlite3_column_bytes(all, 2));
    } else {
      row.number = sqlite3_column_int64(all, 2);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(all);
  return rows;
}

bool PrefsStore::Restore(const std::vector<Row>& rows) {
  // What was pending is replaced, so it is never traced either.
  pending_.clear();
  if (!Write({Change::Op::DeleteAll, {}, false})) return false;
  for (const Row& row : rows) {
    if (!Write({Change::Op::Set, row, false})) return false;
  }
  return Commit();
}

}  // namespace engine
