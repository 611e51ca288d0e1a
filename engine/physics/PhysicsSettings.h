// Project-wide physics settings: gravity, surface defaults and the layer collision matrix,
// read from the content files "Settings/Layers" and "Settings/Physics".
#pragma once

#include <array>
#include <cstdint>

#include "math/Vec.h"
#include "scene/Layers.h"

namespace engine {

class PhysicsSettings {
 public:
  // Reads both settings files from the content roots (a missing file keeps the defaults),
  // names the layers and fills the matrix. Throws ContentError for a malformed file.
  static void LoadFromContent();
  // True once LoadFromContent ran (successfully or not).
  static bool Loaded();
  // Back to the built-in defaults: every layer pair collides, gravity (0, -9.81).
  static void Reset();

  static bool LayersCollide(int a, int b);
  static void SetLayersCollide(int a, int b, bool collide);
  // Bit mask of the layers that collide with `layer`.
  static uint32_t CollisionMask(int layer);

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static float defaultFriction();
  static float defaultBounce();
  static void SetDefaultSurface(float friction, float bounce);
};

}  // namespace engine
