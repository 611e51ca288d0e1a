/*
 * Plays the iris by tweening one number, the side of the hole. Show freezes time and starts the
 * tween, Layout turns each value into the hole's size and the positions of the four panels, and
 * completion lets time run again before it calls the action. Only one tween is kept, so a new Show
 * replaces the one in progress.
 */
#include "ui/TransitionScreen.h"

#include <cmath>
#include <utility>

#include "core/StaticReset.h"
#include "scene/GameObject.h"
#include "scene/World.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Vantor::UI {

// Back to their first values when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(TransitionScreen::isZoomIn);

void TransitionScreen::Describe(engine::TypeBuilder<TransitionScreen>& t) {
  t.Field("center", &TransitionScreen::center)
      .Field("left", &TransitionScreen::left)
      .Field("right", &TransitionScreen::right)
      .Field("top", &TransitionScreen::top)
      .Field("bottom", &TransitionScreen::bottom);
}

void TransitionScreen::Show(bool isZoom, std::function<void()> action) {
  isZoomIn = !isZoom;
  tween_.Kill();
  world().SetTimeScale(0);
  gameObject().SetActive(true);
  float from = 0, to = kOpenSize, seconds = kOpenSeconds;
  if (!isZoom) {
    from = kOpenSize;
    to = 0;
    seconds = kCloseSeconds;
    // Sets the open layout at once, without waiting for the tween's first step.
    Layout(kOpenSize);
  }
  engine::Handle<TransitionScreen> self(this);
  // SetUpdate(true) runs the tween on real time; with the time scale at 0 it would otherwise never
  // advance.
  tween_ = engine::Tweens::To(from, to, seconds,
                              [self](float v) {
                                if (self) self->Layout(v);
                              })
               .SetEase(engine::Ease::Linear)
               .SetUpdate(true)
               .SetTarget(*this)
               .OnComplete([self, isZoom, action = std::move(action)] {
                 if (!self) return;
                 self->world().SetTimeScale(1);
                 if (action) action();
                 // Checked again because the action may have destroyed this screen, for example by
                 // loading another scene.
                 if (isZoom && self) self->gameObject().SetActive(false);
               });
}

void TransitionScreen::Layout(float size) {
  holeSize_ = size;
  // With size 2000 half is 1000, so the side panels' centres go to x = -2000 and 2000.
  const float half = size / 2;
  if (center) {
    center->sizeDelta = {size, size};
    // A hole whose round edge lies beyond the screen's corners draws nothing on screen, so the
    // iris is not drawn then.
    if (auto* iris = center->GetComponent<engine::Image>()) iris->SetEnabled(size < CoverSize());
  }
  if (left) left->anchoredPosition = {-half - kPanelOffset, 0};
  if (right) right->anchoredPosition = {half + kPanelOffset, 0};
  if (top) top->anchoredPosition = {0, half + kPanelOffset};
  if (bottom) bottom->anchoredPosition = {0, -half - kPanelOffset};
}

// A round hole clears the corners once its diameter reaches the screen's diagonal: 1080 by 1920
// gives about 2203.
float TransitionScreen::CoverSize() const {
  const auto* own = GetComponent<engine::RectTransform>();
  if (!own) return kOpenSize;
  const engine::Vec2 size = own->Size();
  return std::hypot(size.x, size.y);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::TransitionScreen)
