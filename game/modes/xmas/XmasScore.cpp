/*
 * Holds the score rules that the hero and both kinds of foe share, and the counting animation of
 * their labels.
 */
#include "modes/xmas/XmasScore.h"

#include <cmath>
#include <string>

#include "modes/xmas/EnemyXmasController.h"
#include "modes/xmas/ThrowXmasEnemyController.h"
#include "scene/GameObject.h"
#include "tween/Tweens.h"
#include "ui/Text.h"

namespace XmasScore {

// Empty for an object that carries neither foe component, which callers treat as no score to
// compare.
std::optional<int> Of(const engine::GameObject& target) {
  if (auto* sword = target.GetComponent<EnemyXmasController>()) return sword->GetScore();
  if (auto* thrower = target.GetComponent<ThrowXmasEnemyController>()) return thrower->GetScore();
  return std::nullopt;
}

engine::Color LabelColor(int playerScore, int enemyScore) {
  return playerScore < enemyScore ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
}

// Rounds down, so 7 becomes 5 and 1 becomes 0.
int Decayed(int score) { return static_cast<int>(std::floor(score * 0.8)); }

void Count(engine::Handle<engine::Text> label, int from, int to, float delay, bool realTime,
           const engine::TweenTarget& owner) {
  auto show = [label](int value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
  };
  // The cast cuts off the fraction, so 14.9 shows as 14; the completion step writes the exact
  // final number.
  engine::Tweens::To(static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                     [show](float v) { show(static_cast<int>(v)); })
      .SetDelay(delay)
      .SetUpdate(realTime)
      .SetTarget(owner)
      .OnComplete([show, to] { show(to); });
}

}  // namespace XmasScore
