// The iris transition between scenes, played on real time while the game is frozen.
#pragma once

#include <functional>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "tween/TweenRef.h"

namespace engine {
class RectTransform;
}

namespace Vantor::UI {

class TransitionScreen : public engine::Component {
 public:
  // The hole's side when fully open, and its durations opening and closing (real seconds).
  static constexpr float kOpenSize = 10240;
  static constexpr float kOpenSeconds = 1.0f;
  static constexpr float kCloseSeconds = 0.5f;
  // How far each dark panel's centre sits beyond the hole's edge.
  static constexpr float kPanelOffset = 1000;

  // Set by a closing transition so the next scene opens with the reverse one.
  static inline bool isZoomIn = false;

  // The hole and the four dark panels that frame it.
  engine::Handle<engine::RectTransform> center;
  engine::Handle<engine::RectTransform> left;
  engine::Handle<engine::RectTransform> right;
  engine::Handle<engine::RectTransform> top;
  engine::Handle<engine::RectTransform> bottom;

  static void Describe(engine::TypeBuilder<TransitionScreen>& t);

  // Freezes time and shows the cover. `isZoom` opens the hole (then hides the cover);
  // otherwise it closes and the screen stays covered. Then time runs again and `action`
  // (if any) is called. A transition already playing is dropped, its action never runs.
  void Show(bool isZoom, std::function<void()> action);
  // The hole's side as the animation left it.
  float HoleSize() const { return holeSize_; }

 private:
  void Layout(float size);
  // The hole's side from which its round edge clears the whole screen.
  float CoverSize() const;

  engine::TweenRef tween_;
  float holeSize_ = kOpenSize;
};

}  // namespace Vantor::UI
