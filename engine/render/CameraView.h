// The projection of one camera for one frame: world ↔ view space (x right, y up, z ahead)
// ↔ pixels (origin bottom-left, y up), and the six planes of the view volume.
#pragma once

#include <array>

#include "math/Quat.h"
#include "math/Vec.h"
#include "render/Mesh.h"

namespace engine {

// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
  Vec3 normal;
  float distance = 0;
  float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
};

// Left, right, bottom, top, near, far; normals point into the volume.
using FrustumPlanes = std::array<Plane, 6>;

// False when the box lies wholly outside one of the planes.
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

struct CameraView {
  Vec3 position;
  Quat rotation;
  Quat inverse;
  float tanHalfFov = 0.577f;  // of the vertical field of view
  float nearClip = 0.3f, farClip = 1000;
  int width = 1, height = 1;

  static CameraView Make(Vec3 position, Quat rotation, float fieldOfViewDeg, float nearClip,
                         float farClip, int width, int height);

  Vec3 ToView(Vec3 world) const { return inverse * (world - position); }
  Vec3 FromView(Vec3 view) const { return position + rotation * view; }
  // Pixels with origin bottom-left, y up; z stays the distance ahead of the camera.
  Vec3 ViewToScreen(Vec3 view) const;
  Vec3 ScreenToView(Vec3 screen) const;
  // Screen pixels covered by one world unit at view depth z (> 0).
  float PixelsPerUnit(float z) const { return height * 0.5f / (z * tanHalfFov); }
  FrustumPlanes Planes() const;
};

}  // namespace engine
