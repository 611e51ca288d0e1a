/*
 * Turns the asset's JSON into a list of definitions, checking the outer shape first and then each
 * entry in file order, with nested pointer scopes recording where a failure lies.
 */
#include "online/CV_RemoteConfig.h"

#include <string>

#include "core/TextForm.h"

namespace CorvelSDK {

using nlohmann::json;

std::shared_ptr<const CV_RemoteConfig> CV_RemoteConfig::LoadResource(
    const engine::ResourceFile& file) {
  const json j = engine::Resources::ParseJsonFile(file.file);
  engine::LoadContext ctx;
  ctx.file = file.file.string();
  if (!j.is_object()) ctx.Fail(std::string("expected an object, found ") + j.type_name());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "data") {
      engine::PointerScope at(ctx, it.key());
      ctx.Fail("unknown key");
    }
  }
  // Must precede the lookup below: operator[] on a const json object is undefined for an absent
  // key.
  if (!j.contains("data")) ctx.Fail("missing field 'data'");

  const json& list = j["data"];
  engine::PointerScope at(ctx, "data");
  if (!list.is_array()) ctx.Fail(std::string("expected an array, found ") + list.type_name());
  auto config = std::make_shared<CV_RemoteConfig>();
  for (size_t i = 0; i < list.size(); ++i) {
    engine::PointerScope entry(ctx, i);
    // Only an object can be asked for its fields; an entry of another kind goes straight to Load.
    if (list[i].is_object()) {
      for (const auto& f : engine::FieldCodec<RemoteConfigData>::Fields().fields)
        if (!list[i].contains(f.name)) ctx.Fail("missing field '" + f.name + "'");
    }
    RemoteConfigData d;
    engine::FieldCodec<RemoteConfigData>::Load(list[i], d, ctx);
    // The parsed number is dropped, since the default stays text and CV_Data parses it at each
    // read: "7" passes, "abc" fails.
    int ignored = 0;
    if (d.Type == RemoteConfigData::DATA_TYPE::NUMBER &&
        !engine::ParseInt(d.DefaultValue, ignored)) {
      engine::PointerScope value(ctx, "DefaultValue");
      ctx.Fail("'" + d.DefaultValue + "' is not a decimal integer");
    }
    config->_data.push_back(std::move(d));
  }
  return config;
}

}  // namespace CorvelSDK
