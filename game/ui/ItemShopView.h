// One skin tile of the shop: the icon, the lock or ad badge, and the tap that equips an owned
// skin or asks for a video to unlock it.
#pragma once

#include "foundation/SkinData.h"
#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Vantor::UI {

class ShopScreen;

class ItemShopView : public engine::Component {
 public:
  // Taps are taken this long (game time) after Init, so Init's own toggle changes are not.
  static constexpr double kSetUpSeconds = 0.2;

  engine::Handle<engine::Image> ava;
  engine::Handle<engine::Text> lbNumbAds;
  engine::Handle<engine::Text> lbLevelUnlock;
  engine::Handle<engine::GameObject> contentLevelUnlock;
  engine::Handle<engine::GameObject> contentAdsUnlock;
  engine::Handle<engine::GameObject> bgSelect;
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::GameObject> iconSecret;
  engine::Handle<engine::Transform> contentSelect;
  SkinData skinData;
  engine::Handle<ShopScreen> shop;

  static void Describe(engine::TypeBuilder<ItemShopView>& t);

  void Init(bool isOwner, int levelUnlock, const SkinData& data, ShopScreen* owner);
  void Select();
  void UnSelect();
  // Bound to the tile's own toggle.
  void OnToggleChangeValue();

  int GetSkinId() const { return skinData.skinID; }
  int GetLevelUnlock() const { return skinData.levelUnlockSkin; }
  const SkinData& GetSkinData() const { return skinData; }
  bool IsOwner() const { return _isOwner; }
  bool IsSetUp() const { return isSetUp; }

 protected:
  void OnDeactivate() override;

 private:
  engine::Routine ArmAfterSetUp();
  void Unlocked();

  bool _isOwner = false;
  bool isSetUp = false;
  engine::RoutineHandle arming_;
};

}  // namespace Vantor::UI
