/*
 * Builds a camera's projection, maps points between view space and pixels, and derives the planes
 * that box tests use. Make forces sizes, clip distances and field of view into usable ranges,
 * which the other methods rely on when they divide by them.
 */
#include "render/CameraView.h"

#include <cmath>

#include "math/Mathf.h"

namespace engine {

bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The box's reach along the normal: extents (1, 2, 3) and normal (0, 0, 1) give 3, so a centre
    // at distance -2 passes and one at -4 fails.
    float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
              std::fabs(p.normal.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) < -r) return false;
  }
  return true;
}

CameraView CameraView::Make(Vec3 position, Quat rotation, float fieldOfViewDeg, float nearClip,
                            float farClip, int width, int height) {
  CameraView v;
  v.position = position;
  v.rotation = rotation.Normalized();
  v.inverse = Quat::Inverse(v.rotation);
  float fov = Mathf::Clamp(fieldOfViewDeg, 0.01f, 179.0f);
  v.tanHalfFov = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  v.nearClip = nearClip > 0 ? nearClip : 0.01f;
  v.farClip = farClip > v.nearClip ? farClip : v.nearClip + 0.01f;
  v.width = width > 0 ? width : 1;
  v.height = height > 0 ? height : 1;
  return v;
}

Vec3 CameraView::ViewToScreen(Vec3 view) const {
  // Keeps the division finite at the camera's own depth; the returned z is still the original.
  float z = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  float k = PixelsPerUnit(z);
  return {width * 0.5f + view.x * k, height * 0.5f + view.y * k, view.z};
}

Vec3 CameraView::ScreenToView(Vec3 screen) const {
  float z = screen.z;
  float k = std::fabs(z) < 1e-6f ? PixelsPerUnit(1e-6f) : PixelsPerUnit(z);
  return {(screen.x - width * 0.5f) / k, (screen.y - height * 0.5f) / k, z};
}

FrustumPlanes CameraView::Planes() const {
  float ty = tanHalfFov, tx = tanHalfFov * width / float(height);
  // Side planes pass through the camera, hence distance 0; near keeps z >= nearClip and far keeps
  // z <= farClip.
  const Plane local[6] = {{Vec3(1, 0, tx).Normalized(), 0}, {Vec3(-1, 0, tx).Normalized(), 0},
                          {Vec3(0, 1, ty).Normalized(), 0}, {Vec3(0, -1, ty).Normalized(), 0},
                          {Vec3(0, 0, 1), -nearClip},       {Vec3(0, 0, -1), farClip}};
  FrustumPlanes out;
  for (int i = 0; i < 6; ++i) {
    Vec3 n = rotation * local[i].normal;
    out[i] = {n, local[i].distance - Vec3::Dot(n, position)};
  }
  return out;
}

}  // namespace engine
