/*
 * Builds materials from JSON and works out the colour they give a vertex. LoadResource parses the
 * file and FromJson copies each known key into a fresh Material, leaving the defaults for absent
 * ones. Errors go through the LoadContext, with a PointerScope marking the key being read. Shade
 * later combines the stored colour and grey factor with a base colour.
 */
#include "render/Material.h"

#include "math/Mathf.h"
#include "scene/FieldCodec.h"

namespace engine {

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

Color Material::Shade(Color base) const {
  Color c{base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
  float gray = Mathf::Clamp01(GetFloat("_GrayFactor"));
  if (gray > 0) {
    // The weights add up to 1, so greys and white keep their level. Pure red with a factor of 0.5
    // has l = 0.299 and becomes about (0.65, 0.15, 0.15).
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {Mathf::Lerp(c.r, l, gray), Mathf::Lerp(c.g, l, gray), Mathf::Lerp(c.b, l, gray), c.a};
  }
  return c;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  if (!j.is_object()) ctx.Fail("a material is an object");
  auto m = std::make_shared<Material>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    PointerScope at(ctx, it.key());
    const std::string& key = it.key();
    if (key == "color") {
      FieldCodec<Color>::Load(*it, m->color, ctx);
    } else if (key == "texture") {
      FieldCodec<std::shared_ptr<const Texture>>::Load(*it, m->texture, ctx);
    } else if (key == "lit") {
      FieldCodec<bool>::Load(*it, m->lit, ctx);
    } else if (key == "doubleSided") {
      FieldCodec<bool>::Load(*it, m->doubleSided, ctx);
    } else if (key == "floats") {
      if (!it->is_object()) ctx.Fail("expected an object of name: number");
      for (auto f = it->begin(); f != it->end(); ++f) {
        PointerScope prop(ctx, f.key());
        float v = 0;
        FieldCodec<float>::Load(*f, v, ctx);
        m->SetFloat(f.key(), v);
      }
    } else {
      // A misspelt key stops the load here instead of quietly leaving a default in place.
      ctx.Fail("unknown material field");
    }
  }
  return m;
}

std::shared_ptr<const Material> Material::LoadResource(const ResourceFile& file) {
  auto m = FromJson(Resources::ParseJsonFile(file.file), file.file.string());
  m->name = file.path;
  return m;
}

}  // namespace engine
