// A thrower's weapon (axe, bomb): held disarmed, thrown armed and spinning, knocked back by
// the flying hero towards its owner.
#pragma once

#include <memory>
#include <vector>

#include "math/Vec.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Transform.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Vantor::Controller {

class EnemyAttack;
class EnemyController;

class ThrowWeapon : public engine::Component {
 public:
  // Turns a second of flight gives the weapon.
  static constexpr float kSpinDegreesPerSecond = -720;

  std::vector<engine::Handle<engine::Transform>> checkPoint;
  engine::Handle<EnemyAttack> enemyAttack;
  engine::Handle<engine::Transform> item;
  engine::Handle<engine::MeshRenderer> mesh;
  std::shared_ptr<const engine::Material> mar;
  engine::Handle<engine::GameObject> fx;
  engine::Handle<engine::Transform> enemyAboutAttack;
  bool isActive = false;
  engine::Vec3 dir;

  static void Describe(engine::TypeBuilder<ThrowWeapon>& t);

  // Into `enemy`'s hand: disarmed, its flight effect on, its own material back.
  void SetEnemy(EnemyController& enemy);
  // Thrown, for a flight of `timeMove` seconds: armed, grown to its flying size, spinning.
  void Active(float timeMove);
  void OffFx();
  // Knocked back along `direction`.
  void OnKick(engine::Vec3 direction);

 protected:
  void OnTick() override;
  void OnDeactivate() override;
};

}  // namespace Vantor::Controller
