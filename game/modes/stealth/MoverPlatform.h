// A stealth room's moving platform: travels back and forth between two fixed ends at a steady
// speed, carries the hero (and maybe a camera), hands the level director its alert light, and
// stands still from the alarm on.
#pragma once

#include "modes/stealth/DIRECTION.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::Stealth {

class MoverPlatform : public engine::Component {
 public:
  bool isMove = false;
  float velocity = 0;
  DIRECTION direction = DIRECTION::HORIZONTAL;
  bool isNegative = false;
  engine::Handle<engine::Transform> min, max;
  engine::Handle<engine::Transform> alertEffect;
  bool mainAlert = false;

  bool IsMoveNegative() const { return isMoveNegative_; }

  static void Describe(engine::TypeBuilder<MoverPlatform>& t);

  // Kills the travel; the platform stays where it is.
  void StopMove();

 protected:
  void OnBegin() override;

 private:
  void Leg();

  bool isMoveNegative_ = false;
};

}  // namespace Vantor::Stealth
