// The skin shop: rarity tabs of tiles, the dancing preview, random and ad unlocks.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::UI {

// TODO: tabs, tiles, preview and unlocks arrive with the skin shop.
class ShopScreen : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShopScreen>&) {}
};

}  // namespace Vantor::UI
