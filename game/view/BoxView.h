// A box the hero kicks or flies into: it becomes a projectile that slows time just before it
// reaches an enemy, kills the first enemy it hits, bursts into pieces and pays coins.
#pragma once

#include <vector>

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace Vantor::Controller {

class BoxView : public engine::Component {
 public:
  // Contacts of the first 0.2 s are learned as exceptions (with autoCalculator), not acted on.
  static constexpr float kLearnSeconds = 0.2f;
  static constexpr float kCountSeconds = 0.3f;
  // Our bodies never sleep: slower than this counts as at rest.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kHideDelay = 3;

  engine::Handle<engine::GameObject> tutorial;
  std::vector<engine::Handle<engine::GameObject>> listException;
  std::vector<engine::Handle<engine::Transform>> checkPoint;
  engine::Handle<engine::Rigidbody> rig;
  bool changeZ = true;
  bool isTutorial = false;
  bool playSound = true;
  engine::Handle<BoxView> boxAbove;
  bool autoCalculator = false;

  engine::Handle<engine::Transform> enemyAboutAttack;
  bool isKick = false;
  bool isActive = false;
  float timeException = 0;
  engine::Handle<engine::BoxCollider> boxCollider;

  static void Describe(engine::TypeBuilder<BoxView>& t);

  // Marks the box kicked and starts the box stacked on it falling.
  void OnKickBox();
  // Turns the box into a projectile: a trigger on "EnemyCollider" with its look-ahead rays on.
  void OnPull();
  void OnKick() { isActive = true; }
  // Switches the tutorial hint off if there is one.
  void DeActiveTutorial() {
    if (tutorial) tutorial->SetActive(false);
  }
  bool CheckTutorial() const { return static_cast<bool>(tutorial); }

  // Learns `go` as an object whose contact the box ignores, lifting the box onto a support
  // it was placed into.
  void AddException(engine::GameObject& go);
  // The burst: pieces fly, "Crate", a coin for the hero unless a tutorial box, gone in 3 s.
  void OnHit();

 protected:
  void OnBegin() override;
  void OnTick() override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // `speed`: the box's before the contact; `trigger`: the other collider of a trigger contact.
  void Contact(engine::GameObject& other, bool physical, float speed,
               const engine::Collider* trigger = nullptr);
  bool Reaches(const engine::Collider& other) const;
  void SetTimeScale(float value);
  bool IsListed(const engine::GameObject& go) const;
};

}  // namespace Vantor::Controller
