// A perspective camera looking along its +z. Draws into the screen (depth order, low first)
// or into a RenderTexture. One camera is the main one: the first active camera flagged
// `main` or tagged "MainCamera".
#pragma once

#include <memory>

#include "math/Color.h"
#include "render/CameraView.h"
#include "render/RenderTexture.h"
#include "scene/Registry.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, const char*> values[] = {
      {CameraClearFlags::SolidColor, "SolidColor"}, {CameraClearFlags::Nothing, "Nothing"}};
};

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f, farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;
  bool isMain = false;   // content: "main"
  int cullingMask = -1;  // layers drawn, one bit per layer
  std::shared_ptr<const RenderTexture> targetTexture;

  // The main camera of the current world, or null.
  static Camera* main();
  static Camera* Main(World& world);

  void SetFieldOfView(float degrees) { fieldOfView = degrees; }

  // Size of what it draws into: the target texture, else the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
  CameraView View() const;

  // Pixels, origin bottom-left, y up; z is the distance ahead of the camera in world units.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // `screen.z` is the distance ahead of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // 0..1 across the picture, z as above.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // Left, right, bottom, top, near, far; normals point inwards.
  FrustumPlanes CalculateFrustumPlanes() const { return View().Planes(); }

  static void Describe(TypeBuilder<Camera>& t);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
