// What the Christmas duel's fighters share: the score a target carries, the strength rule and
// the counting score label.
#pragma once

#include <optional>

#include "math/Color.h"
#include "scene/Object.h"
#include "tween/TweenTarget.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace XmasScore {

// How long a label counts from the old score to the new one.
inline constexpr float kCountSeconds = 0.5f;

// The score of the Christmas foe `target` is (a sword enemy or a thrower); none for anything
// else (a box, a rock, a switch, a campaign enemy).
std::optional<int> Of(const engine::GameObject& target);

// An enemy's label colour: red while the hero is weaker, green once it may strike.
engine::Color LabelColor(int playerScore, int enemyScore);

// A foe's score after a hit that was not the hero's: 80 %, rounded down.
int Decayed(int score);

// Counts `label` from `from` to `to` as whole numbers over kCountSeconds, after `delay`,
// on real time when asked; shows `to` at the end. The tween stops with `owner`.
void Count(engine::Handle<engine::Text> label, int from, int to, float delay, bool realTime,
           const engine::TweenTarget& owner);

}  // namespace XmasScore
