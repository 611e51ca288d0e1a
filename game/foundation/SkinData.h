// One entry of a skin catalogue in the tuning asset.
#pragma once

#include "foundation/SKIN_TYPE.h"
#include "scene/FieldCodec.h"

namespace Vantor {

class SkinData {
 public:
  SkinData() = default;
  SkinData(const SkinData& other) = default;
  SkinData& operator=(const SkinData& other) = default;

  static void Describe(engine::RecordBuilder<SkinData>& r);

  // Names the hero model "Player/Player_" + skinID and the skin's icons.
  int skinID = 0;
  // Locked while "QN_LEVEL" is at or below this.
  int levelUnlockSkin = 0;
  SKIN_TYPE skinType = SKIN_TYPE::NORMAL;
};

}  // namespace Vantor
