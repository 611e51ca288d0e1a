// Readers shared by the clip and controller loaders: typed keys of a JSON object, each
// failure naming the file and the JSON pointer.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "scene/FieldCodec.h"

namespace engine::animcontent {

// Fails unless `j` is an object whose keys are all among `keys`.
void ExpectKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, LoadContext& ctx);
// Fails unless `j` is an array.
void ExpectArray(const nlohmann::json& j, LoadContext& ctx);
// The key's value, or nullptr when absent.
const nlohmann::json* Find(const nlohmann::json& j, const char* key);

float ReadFloat(const nlohmann::json& j, const char* key, float fallback, LoadContext& ctx);
int ReadInt(const nlohmann::json& j, const char* key, int fallback, LoadContext& ctx);
bool ReadBool(const nlohmann::json& j, const char* key, bool fallback, LoadContext& ctx);
std::string ReadString(const nlohmann::json& j, const char* key, std::string fallback,
                       LoadContext& ctx);
// Fails when the key is absent.
std::string RequireString(const nlohmann::json& j, const char* key, LoadContext& ctx);

}  // namespace engine::animcontent
