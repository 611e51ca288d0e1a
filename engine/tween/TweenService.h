// The world system that owns and runs every tween, once a frame after the step routines and
// before the animators. Game code makes tweens through the factories in tween/Tweens.h.
#pragma once

#include <memory>
#include <vector>

#include "scene/World.h"
#include "tween/Tween.h"
#include "tween/TweenRef.h"
#include "tween/TweenTarget.h"

namespace engine {

class TweenService final : public WorldSystem {
 public:
  explicit TweenService(World& world) : world_(world) {}

  // The world's service, installed on first use.
  static TweenService& Of(World& world);

  // Takes the tween over; its delay counts from now. A tween added during the pass is first
  // updated in the next one, one added earlier in the frame in this frame's pass.
  TweenRef Add(std::shared_ptr<Tween> tween);
  // Kills the active tweens with this target (none for an empty target) and returns how many.
  // With `complete` each jumps to its end and calls back, in creation order.
  int Kill(const TweenTarget& target, bool complete = false);
  // Kills every tween active now; tweens made by the callbacks of completed ones keep running.
  int KillAll(bool complete = false);
  int ActiveCount() const;

  void OnTweens() override;

 private:
  template <class Pick>
  int KillWhere(bool complete, Pick pick);

  World& world_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
