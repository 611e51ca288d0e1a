/*
 * Builds an ad panel from plain scene objects and runs it as a small state machine: counting,
 * earned, closed. Open stores the two callbacks and creates the widgets, keeping handles to those
 * that change later. OnTick then drains the remaining time, fires the reward callback at zero and
 * redraws through ShowRemaining. The button and the automatic ending both go through Close, so the
 * final callback and the destruction of the object happen in one place.
 */
#include "services/RewardedAdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace engine {

namespace {

// Anchors are fractions of the parent's rectangle. Equal anchors with a size give a fixed box
// around that point; anchors {0,0} to {1,1} with zero size stretch over the whole parent.
RectTransform& Place(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 size, Vec2 pos) {
  auto& o = parent.world().CreateObject(name, &parent.transform());
  auto* rt = o.AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return *rt;
}

Text& Label(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos,
            const std::string& text, float fontSize) {
  auto& rt = Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
  auto* label = rt.gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = Color::White();
  return *label;
}

}  // namespace

// Call it once per object, since another call would add a second canvas and panel. `closed` must
// not be empty: OnTick takes an empty one to mean that nothing is open and does not count down.
void RewardedAdOverlay::Open(double seconds, bool autoClose, std::function<void()> earned,
                             std::function<void(bool)> closed) {
  // A negative length counts as zero, so the reward is then earned on the first tick. total_ keeps
  // the full length for the progress fraction.
  total_ = remaining_ = std::max(0.0, seconds);
  autoClose_ = autoClose;
  onEarned_ = std::move(earned);
  onClosed_ = std::move(closed);

  GameObject& root = gameObject();
  auto* canvas = root.AddComponent<Canvas>();
  canvas->referenceResolution = {540, 960};
  canvas->sortOrder = kSortOrder;

  // A raycast target over the whole screen: nothing behind the ad gets the finger.
  auto& backdrop = Place(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop.gameObject().AddComponent<Image>()->color = Color(0.04f, 0.05f, 0.08f, 0.96f);

  Label(root, "Title", {480, 60}, {0, 300}, "Rewarded video", 34);
  auto& screen = Place(root, "Video", {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 250}, {0, 40});
  screen.gameObject().AddComponent<Image>()->color = Color(0.16f, 0.2f, 0.3f, 1);
  auto& bar = Place(screen.gameObject(), "Progress", {0, 0}, {1, 0}, {0, 12}, {0, 6});
  auto* fill = bar.gameObject().AddComponent<Image>();
  fill->color = Color(0.95f, 0.71f, 0.27f, 1);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  progress_ = fill;
  countdown_ = &Label(root, "Countdown", {480, 50}, {0, -140}, "", 28);
  hint_ = &Label(root, "Hint", {480, 40}, {0, -190}, "Closing now gives no reward", 20);

  auto& closeRect = Place(root, "btnClose", {1, 1}, {1, 1}, {72, 72}, {-52, -52});
  closeRect.gameObject().AddComponent<Image>()->color = Color(0.3f, 0.33f, 0.4f, 1);
  auto* button = closeRect.gameObject().AddComponent<Button>();
  Label(closeRect.gameObject(), "Label", {72, 72}, {0, 0}, "X", 36);
  // The button holds a handle instead of `this`, so a click that comes after the overlay is gone
  // finds nothing to close.
  Handle<RewardedAdOverlay> self(this);
  button->clicked.Add([self] {
    if (auto* o = self.Get()) o->Close();
  });
  ShowRemaining();
}

void RewardedAdOverlay::Close() {
  if (closed_) return;
  // Set before the callback runs, so a Close called from inside it returns at once and the
  // callback cannot run twice.
  closed_ = true;
  if (auto closed = std::move(onClosed_)) closed(earned_);
  world().Destroy(gameObject());
}

void RewardedAdOverlay::OnTick() {
  if (closed_ || !onClosed_) return;
  if (!earned_) {
    remaining_ = std::max(0.0, remaining_ - world().unscaledDeltaTime());
    if (remaining_ <= 0) {
      // Set before the callback, so that code calling rewardEarned or Close from inside it already
      // sees the reward as earned. If it does close the panel, the Close at the end of this tick
      // returns early.
      earned_ = true;
      if (auto earned = std::move(onEarned_)) earned();
    }
    ShowRemaining();
  }
  if (earned_ && autoClose_) Close();
}

// Rounds up, so 4.2 seconds left reads "Reward in 5 s". With a total of 5 the bar is then filled
// to 1 - 4.2 / 5 = 0.16; a zero total shows a full bar instead of dividing by zero.
void RewardedAdOverlay::ShowRemaining() {
  if (auto* label = countdown_.Get())
    label->text =
        earned_ ? "Reward earned"
                : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s";
  if (auto* hint = hint_.Get()) hint->gameObject().SetActive(!earned_);
  if (auto* fill = progress_.Get())
    fill->SetFillAmount(total_ > 0 ? static_cast<float>(1 - remaining_ / total_) : 1.0f);
}

}  // namespace engine
