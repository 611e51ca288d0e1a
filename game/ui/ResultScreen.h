// The end-of-attempt screen: fail with revive, loss, the wins and their rewards, the
// skin-progress bar, the Christmas star bar and the advance to the next level.
#pragma once

#include <functional>
#include <vector>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "scene/Transform.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Vantor {
class EffectGetMoney;
}

namespace Vantor::UI {

class ResultScreen : public engine::Component {
 public:
  static constexpr int kReplayAttempts = 50;
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kUnlockDelay = 0.75f;
  static constexpr float kRatingHold = 1.5f;
  static constexpr int kStealthFirstWin = 110;
  static constexpr int kStealthAgain = 90;
  static constexpr int kPvpLoss = 20;

  engine::Handle<engine::GameObject> failObj;
  engine::Handle<engine::GameObject> loseObj;
  engine::Handle<engine::GameObject> winObj;
  engine::Handle<engine::GameObject> endTutObj;
  engine::Handle<engine::GameObject> winXmasObj;
  engine::Handle<engine::GameObject> winPvpObj;
  engine::Handle<engine::GameObject> failPvpObj;
  std::vector<engine::Handle<engine::Text>> lbLevel;
  engine::Handle<engine::Text> lbTutorial;
  engine::Handle<engine::Animator> animCount;
  engine::Handle<engine::Text> lbCount;
  engine::Handle<engine::Image> ava;
  engine::Handle<engine::Image> progress;
  engine::Handle<engine::Text> lbProgress;
  engine::Handle<engine::Image> xmasProgress;
  engine::Handle<engine::Text> lbXmasProgress;
  engine::Handle<engine::Text> lbMoney;
  engine::Handle<engine::Text> lbWinMoney;
  engine::Handle<engine::GameObject> contentAva;
  engine::Handle<engine::Animator> animMulti;
  engine::Handle<engine::Button> btnAds;
  engine::Handle<engine::Button> btnNo;
  engine::Handle<engine::Button> btnContinue;
  engine::Handle<EffectGetMoney> effect;
  std::vector<engine::Handle<engine::GameObject>> stars;
  int multi = 5;
  int progressSkin = 0;
  int nextLevel = 0;
  int moneyAdd = 120;
  engine::Handle<engine::Transform> info;
  engine::Handle<engine::Transform> cacheParent;

  static void Describe(engine::TypeBuilder<ResultScreen>& t);

  void ShowFail();
  void ShowLose();
  // `isDelay`: the rating popup is about to open, so the reward buttons wait 1.5 s.
  void ShowWin(bool isDelay);
  void ShowEndTutorial();
  void ShowWinXmas(int numbStar);
  // Borrows the HUD's icon row for the fail panel until a revive gives it back.
  void GetInfoListEnemy(engine::Transform& info);

  void ClickRevive();
  void ClickReloadLevel();
  void ClickEndTutorial();
  void ClickContinueXmas();
  void ClickGetBaseMoney();
  void ClickGetMultiMoney();
  // The argument is not used; the PVP and stealth panels pay `moneyAdd`.
  void ClickGetMoney(int value);
  // The moving strip's value is only shown: the multiplied reward stays `multi` times the base.
  void SetMulti(int value);

  // Stores the next level and picks the room that will be played (see the replay rule).
  void SetLevel();

  // The skin-progress bar's percentages for a campaign win at `level` with `progressSkin`
  // steps done before it.
  struct BarSpan {
    float from = 0;
    float to = 0;
  };
  static BarSpan SkinProgressSpan(int level, int progressSkin);
  // A replay room for a `nextLevel` beyond the campaign, or 0 when none of the 50 picks was
  // accepted; draws from the gameplay random source.
  static int PickReplayRoom(int nextLevel, bool bossOn, int lastLevel);

 protected:
  void OnActivate() override;

 private:
  void SetRewardButtons(bool interactable);
  void RunSkinProgress(int level);
  // The coin burst flies from `from` and pays at its end; with no burst, pays at once.
  void PayThroughBurst(const engine::Button* from, std::function<void()> pay);
  void PlaySound(const char* name) const;
  engine::Routine EnableRewardButtonsAfter(float seconds);
  engine::Routine ShowUnlockAfterDelay(int skin);
  engine::Routine ShowEpicAfterDelay();
};

}  // namespace Vantor::UI
