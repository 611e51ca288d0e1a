// The process-wide preferences the game reads and writes, over one PrefsStore.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/PrefsStore.h"

namespace engine::Prefs {

// Until Open, and again after Close, the preferences live in a fresh in-memory store. Open and
// Close commit what the store they replace still holds.
void Open(const std::filesystem::path& file);
void Close();
// True between Open and Close (even if the file could not be used and memory stands in).
bool IsOpen();

int GetInt(std::string_view key, int def = 0);
float GetFloat(std::string_view key, float def = 0.0f);
std::string GetString(std::string_view key, std::string_view def = "");
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Makes the writes since the last commit durable and traces them (see PrefsStore::Commit). The
// game's frame calls it at its end and before a scene load; the window also on quit and when
// the game goes to the background.
bool Commit();
std::vector<PrefsStore::Row> Snapshot();
bool Restore(const std::vector<PrefsStore::Row>& rows);

}  // namespace engine::Prefs
