// Surface look of a renderer: colour, optional texture, lit or unlit, and named float
// properties ("_GrayFactor" fades the drawn colour to grey). Shared from content as
// "Material/Name"; a renderer's own copy is made on first write through Renderer::material().
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "math/Color.h"
#include "render/Texture.h"
#include "scene/Resources.h"

namespace engine {

class Material {
 public:
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<const Material> LoadResource(const ResourceFile& file);
  // Builds from the JSON of docs/content/render.md; throws ContentError naming `file`.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& file);

  std::string name;
  Color color = Color::White();
  std::shared_ptr<const Texture> texture;
  bool lit = true;           // flat shading from the directional light
  bool doubleSided = false;  // off: faces turned away from the camera are not drawn

  // Properties not set read as `fallback`.
  float GetFloat(const std::string& property, float fallback = 0) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

  // `base` (a vertex or particle colour) times the material colour, then faded to grey by
  // _GrayFactor.
  Color Shade(Color base) const;

 private:
  std::map<std::string, float> floats_;
};

}  // namespace engine
