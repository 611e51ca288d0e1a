// The unlock-skin screen: the skin earned by the progress bar, or the Christmas epic award.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Vantor::UI {

class UnlockAvaScreen : public engine::Component {
 public:
  // The first progress skin, given away without a video.
  static constexpr int kGiftSkin = 2;

  engine::Handle<engine::Image> ava;
  engine::Handle<engine::GameObject> normalObj;
  engine::Handle<engine::GameObject> giftObj;
  int skinId = 0;

  static void Describe(engine::TypeBuilder<UnlockAvaScreen>& t);

  // The progress award of `skinId`; skin 2 is a gift owned at once.
  void Show(int skinId);
  // A random unowned Christmas skin, owned at once. With none left there is nothing to give
  // and the result screen comes straight back.
  void ShowEpic();
  void ClickBtnNo();
  void ClickBtnClaimNoAds();
  void ClickBtnClaim();
  // Back to the result screen.
  void Hide();

 private:
  void Present(int id);
  void PlaySound(const char* name) const;
};

}  // namespace Vantor::UI
