// The stand-in's rewarded "video": a full-screen panel over everything that takes the finger,
// counts down on real time (the game's clock is usually frozen meanwhile) and has a close
// button; closing before the countdown ends forfeits the reward.
#pragma once

#include <functional>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class Text;
class Image;

class RewardedAdOverlay : public Component {
 public:
  static constexpr int kSortOrder = 10000;

  // Builds the panel under this object and starts the countdown. `earned` runs once when the
  // countdown ends; `closed(earned)` once when the panel goes away (button, or by itself after
  // the countdown when `autoClose`). The object is destroyed after `closed`.
  void Open(double seconds, bool autoClose, std::function<void()> earned,
            std::function<void(bool)> closed);
  // What the close button does.
  void Close();

  double remaining() const { return remaining_; }
  bool rewardEarned() const { return earned_; }

 protected:
  void OnTick() override;

 private:
  void ShowRemaining();

  double remaining_ = 0;
  bool autoClose_ = true;
  bool earned_ = false;
  bool closed_ = false;
  std::function<void()> onEarned_;
  std::function<void(bool)> onClosed_;
  Handle<Text> countdown_;
  Handle<Text> hint_;
  Handle<Image> progress_;
  double total_ = 0;
};

}  // namespace engine
