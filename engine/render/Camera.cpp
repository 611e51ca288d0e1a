/*
 * Ties a camera to its world's RenderSystem and turns its fields into a CameraView for converting
 * points. Activation registers the camera there and deactivation removes it. Each conversion
 * builds a new CameraView from the current transform, lens fields and target size, so a change to
 * them counts at once, and passes through view space between world and pixels.
 */
#include "render/Camera.h"

#include "render/RenderSystem.h"
#include "scene/Input.h"

namespace engine {

Camera::~Camera() = default;

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("main", &Camera::isMain)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("targetTexture", &Camera::targetTexture)
      .Method("SetFieldOfView", &Camera::SetFieldOfView);
}

Camera* Camera::main() { return World::HasCurrent() ? Main(World::Current()) : nullptr; }

Camera* Camera::Main(World& world) {
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  return rs ? rs->MainCamera() : nullptr;
}

void Camera::OnActivate() { RenderSystem::Of(world()).Register(*this); }
void Camera::OnDeactivate() {
  // Looked up as a pointer because the world may have no RenderSystem at this point; then there is
  // nothing to leave.
  if (auto* rs = world().GetSystem<RenderSystem>()) rs->Unregister(*this);
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  RenderSystem* rs = world().GetSystem<RenderSystem>();
  // A RenderSystem that is missing or has no positive width yet gives way to the screen width from
  // Input.
  return rs && rs->width() > 0 ? rs->width() : Input::screenWidth();
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  RenderSystem* rs = world().GetSystem<RenderSystem>();
  return rs && rs->height() > 0 ? rs->height() : Input::screenHeight();
}

CameraView Camera::View() const {
  return CameraView::Make(transform().position(), transform().rotation(), fieldOfView,
                          nearClipPlane, farClipPlane, pixelWidth(), pixelHeight());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  CameraView v = View();
  return v.ViewToScreen(v.ToView(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  CameraView v = View();
  return v.FromView(v.ScreenToView(screen));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  CameraView v = View();
  Vec3 s = v.ViewToScreen(v.ToView(world));
  // On a 200 by 100 target, pixel (50, 75) becomes (0.25, 0.75). View() keeps both sizes at 1 or
  // more, so the divisions hold.
  return {s.x / v.width, s.y / v.height, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  CameraView v = View();
  return v.FromView(v.ScreenToView({viewport.x * v.width, viewport.y * v.height, viewport.z}));
}

ENGINE_COMPONENT(Camera)

}  // namespace engine
