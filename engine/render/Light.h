// The directional light: faces are shaded by how squarely they face against its +z. The
// shadows flag is kept for the game to read; the flat renderer casts no shadows.
#pragma once

#include "math/Color.h"
#include "scene/Registry.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
  static constexpr std::pair<LightShadows, const char*> values[] = {
      {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
};

class Light : public Component {
 public:
  ~Light() override;

  Color color = Color::White();
  float intensity = 1;
  LightShadows shadows = LightShadows::None;

  // The way the light travels, in world space.
  Vec3 direction() const;

  static void Describe(TypeBuilder<Light>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
