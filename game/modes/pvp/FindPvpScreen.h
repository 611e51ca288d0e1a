// The duel's matchmaking screen: a search that pretends to look for opponents, reveals the
// two bots' avatars one after the other and then starts the duel.
#pragma once

#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vantor::UI {

class FindPvpScreen : public engine::Component {
 public:
  static inline engine::Handle<FindPvpScreen> Instance;

  // The two opponent panels.
  engine::Handle<engine::GameObject> bot1;
  engine::Handle<engine::GameObject> bot2;
  // Avatars: the player's, then the two bots'.
  engine::Handle<engine::Image> ava1;
  engine::Handle<engine::Image> ava2;
  engine::Handle<engine::Image> ava3;
  // The panel with the Find button, and the searching panel.
  engine::Handle<engine::GameObject> contentFind;
  engine::Handle<engine::GameObject> contentTime;
  engine::Handle<engine::Text> lbTime;
  std::vector<int> botId;
  bool isCountTime = false;
  float countTime = 0;

  static void Describe(engine::TypeBuilder<FindPvpScreen>& t);

  // Opens the screen with the player's avatar.
  void Show();
  // The player's avatar again, after the shop equipped another skin.
  void UpdateAvaSkin();
  void ClickFind();
  // Back to the campaign, spending nothing.
  void ClickBack();

  // The search label: whole minutes and seconds, "00:00".
  static std::string TimeText(float seconds);
  static std::string AvatarPath(int skinId);

 protected:
  void OnCreate() override;
  void OnTick() override;

 private:
  engine::Routine Reveal();
};

}  // namespace Vantor::UI
