/*
 * Forwards every preference call to one process-wide PrefsStore. Calls reach it through Store(),
 * which makes an in-memory store when there is none, so reads and writes work before Open and
 * after Close. Values set in that memory store are not carried over into the file that Open loads.
 * No lock guards the shared pointer, so calls must not overlap across threads.
 */
#include "prefs/Prefs.h"

#include <memory>

#include "prefs/PrefsStore.h"

namespace engine::Prefs {

namespace {
std::unique_ptr<PrefsStore> g_store;
// Tracked apart from g_store, which a mere getter can fill with an in-memory store without any
// Open.
bool g_open = false;

PrefsStore& Store() {
  if (!g_store) g_store = PrefsStore::OpenInMemory();
  return *g_store;
}
}  // namespace

void Open(const std::filesystem::path& file) {
  // The old store first, so its last writes are on disk before the file may be opened again.
  g_store.reset();
  g_store = PrefsStore::Open(file);
  g_open = true;
}

void Close() {
  g_store.reset();
  g_open = false;
}

bool IsOpen() { return g_open; }

int GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
float GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
std::string GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}
bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool SetString(std::string_view key, std::string_view value) {
  return Store().SetString(key, value);
}
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }
bool Commit() { return Store().Commit(); }
std::vector<PrefsStore::Row> Snapshot() { return Store().Snapshot(); }
bool Restore(const std::vector<PrefsStore::Row>& rows) { return Store().Restore(rows); }

}  // namespace engine::Prefs
