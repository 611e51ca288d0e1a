/*
 * Maps the JSON keys of a skin catalogue entry to its three fields.
 */
#include "foundation/SkinData.h"

namespace Vantor {

void SkinData::Describe(engine::RecordBuilder<SkinData>& r) {
  r.Add("skinID", &SkinData::skinID)
      .Add("levelUnlockSkin", &SkinData::levelUnlockSkin)
      .Add("skinType", &SkinData::skinType);
}

}  // namespace Vantor
