// The result screen's burst of coin images flying to the coin counter before a reward is paid.
#pragma once

#include <functional>
#include <vector>

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class RectTransform;
}

namespace Vantor {

class EffectGetMoney : public engine::Component {
 public:
  static constexpr int kScatter = 250;  // random offsets are drawn from -250 to 249
  static constexpr float kScatterSeconds = 0.3f;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kPayDelay = 0.3f;

  engine::Handle<engine::RectTransform> target;
  std::vector<engine::Handle<engine::Transform>> money;

  static void Describe(engine::TypeBuilder<EffectGetMoney>& t);

  // Runs the burst; `action` runs 0.3 s of game time after the last coin arrived, and never
  // when there are no coins.
  void Play(std::function<void()> action);

  // The local position that puts `t`'s pivot on the screen point `screen` (UI pixels), for a
  // UI element whose position is offset in its parent's units.
  static engine::Vec3 LocalPositionAt(const engine::Transform& t, engine::Vec2 screen);
  // The centre of a UI element on screen.
  static engine::Vec2 ScreenCentre(const engine::RectTransform& rect);

 private:
  void FlyHome(engine::Transform& coin);
  void Arrived();
  engine::Routine InvokeAfterDelay();

  int arrived_ = 0;
  int launched_ = 0;
  std::function<void()> action_;
};

}  // namespace Vantor
