// The canvas pass: keeps the active canvases, applies layout groups, routes the pointer from
// engine::Input to UI elements and touch areas, and draws every canvas as one overlay of
// the RenderSystem. Reach it with UiSystem::Of(world); game code uses UiEvents.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/World.h"
#include "ui/UiNode.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Canvas;
struct CameraView;
class InputField;
class ScrollRect;
class Selectable;
class TouchArea;
class UiFonts;
class UiPainter;

class UiSystem : public WorldSystem {
 public:
  static constexpr int kOverlayOrder = 100;

  explicit UiSystem(World& world);
  ~UiSystem() override;
  static UiSystem& Of(World& world);  // installs on first use

  // What is under a screen point: the front-most raycast target, the element that takes the
  // press from it (a Selectable or a non-full-screen TouchArea on it or above it) and the
  // scroll view around it.
  struct Hit {
    GameObject* target = nullptr;
    Component* handler = nullptr;
    ScrollRect* scroll = nullptr;
  };
  Hit HitTest(Vec2 screenPoint);

  // Pointer routing; OnInput feeds these from engine::Input, scripted clicks call them too.
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);

  // See UiEvents.
  bool Click(std::string_view objectPath, std::string& error);
  bool IsPointerOverUi();

  // Screen canvases in draw order (back first), refreshed by every call (the list is the
  // system's own, valid until the next call); and the elements of one canvas, in draw order
  // (a world canvas's in its own units, see Canvas::screenRect).
  const std::vector<Canvas*>& Canvases();
  // The active world-space canvases, in the order they became active (same lifetime).
  const std::vector<Canvas*>& WorldCanvases();
  std::vector<UiNode> Collect(Canvas& canvas) const;
  void CollectInto(Canvas& canvas, std::vector<UiNode>& out) const;
  void ApplyLayouts();
  // Draws every canvas onto `renderer` (what the overlay does); see UiPainter::Begin.
  void Draw(SDL_Renderer& renderer, int width, int height, bool freshTarget = false);
  // Draws the world canvases `camera` sees onto its target, far ones first (the camera pass).
  void DrawWorld(const Camera& camera, const CameraView& view, SDL_Renderer& renderer, int width,
                 int height);

  InputField* focused() const;
  void SetFocus(InputField* field);

  UiFonts& fonts() { return *fonts_; }

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void OnInput() override;

 private:
  void EnsureOverlay();
  void CollectAt(Canvas& canvas, const UiRect& rect, Vec2 ppu, std::vector<UiNode>& out) const;
  void DrawNodes(UiPainter& painter, const std::vector<UiNode>& nodes);
  Component* HandlerOf(GameObject& target, ScrollRect** scroll) const;
  static bool HandlerInteractable(Component& handler);
  void ClearPress();

  World& world_;
  std::unique_ptr<UiFonts> fonts_;
  std::unique_ptr<UiPainter> painter_;
  // World canvases draw between cameras' pictures: their own painter keeps its own passes.
  std::unique_ptr<UiPainter> worldPainter_;
  std::vector<Handle<Canvas>> canvases_;
  bool overlay_ = false;
  bool inFirstFrame_ = false, worldFresh_ = false;

  Handle<Component> pressed_;
  std::vector<Handle<TouchArea>> touchesDown_;
  // Storage the per-frame passes reuse, so that a frame allocates nothing.
  std::vector<Handle<TouchArea>> touchesWalked_;
  std::vector<Canvas*> sorted_, inWorld_;
  struct Placed {
    Canvas* canvas;
    UiRect rect;
    Vec2 ppu;
    float depth;
  };
  std::vector<Placed> placed_;
  std::vector<UiNode> hitNodes_, drawNodes_;
  Handle<ScrollRect> scroll_;
  Handle<InputField> focused_;
  Vec2 downAt_, lastAt_;
  bool pointerDown_ = false;
  bool pressOnUi_ = false;
  bool dragging_ = false;
};

}  // namespace engine
