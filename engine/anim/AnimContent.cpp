/*
 * Reads typed values out of JSON objects for the animation loaders. A loader checks an object's
 * keys with ExpectKeys, then pulls each value with a reader that finds the key, enters it in the
 * context's pointer and hands it to the matching FieldCodec. The context is the only state carried
 * between calls.
 */
#include "anim/AnimContent.h"

namespace engine::animcontent {

using nlohmann::json;

void ExpectKeys(const json& j, std::initializer_list<const char*> keys, LoadContext& ctx) {
  detail::ExpectType(j, json::value_t::object, "an object", ctx);
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) {
      // The key joins the pointer first, so the failure points at the stray key and not at its
      // object.
      PointerScope at(ctx, it.key());
      ctx.Fail("unknown key");
    }
  }
}

void ExpectArray(const json& j, LoadContext& ctx) {
  detail::ExpectType(j, json::value_t::array, "an array", ctx);
}

const json* Find(const json& j, const char* key) {
  auto it = j.find(key);
  // Points into j, so it is good only while j lives unchanged.
  return it == j.end() ? nullptr : &*it;
}

float ReadFloat(const json& j, const char* key, float fallback, LoadContext& ctx) {
  const json* v = Find(j, key);
  // Only an absent key takes the fallback; one that is present, even as null, goes to the codec.
  if (!v) return fallback;
  PointerScope at(ctx, key);
  float out = 0;
  FieldCodec<float>::Load(*v, out, ctx);
  return out;
}

int ReadInt(const json& j, const char* key, int fallback, LoadContext& ctx) {
  const json* v = Find(j, key);
  if (!v) return fallback;
  PointerScope at(ctx, key);
  int out = 0;
  FieldCodec<int>::Load(*v, out, ctx);
  return out;
}

bool ReadBool(const json& j, const char* key, bool fallback, LoadContext& ctx) {
  const json* v = Find(j, key);
  if (!v) return fallback;
  PointerScope at(ctx, key);
  bool out = false;
  FieldCodec<bool>::Load(*v, out, ctx);
  return out;
}

std::string ReadString(const json& j, const char* key, std::string fallback, LoadContext& ctx) {
  const json* v = Find(j, key);
  if (!v) return fallback;
  PointerScope at(ctx, key);
  std::string out;
  FieldCodec<std::string>::Load(*v, out, ctx);
  return out;
}

std::string RequireString(const json& j, const char* key, LoadContext& ctx) {
  // Only presence is checked: an empty string passes, and callers that mind must test for it.
  if (!Find(j, key)) ctx.Fail(std::string("missing \"") + key + "\"");
  return ReadString(j, key, {}, ctx);
}

}  // namespace engine::animcontent
