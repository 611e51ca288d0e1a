// The settings popup: the sound and vibration switches.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace engine {
class Toggle;
}

namespace Vantor::Popup {

class SettingPopup : public engine::Component {
 public:
  engine::Handle<engine::Toggle> toggleSound;
  engine::Handle<engine::Toggle> toggleVibrate;

  static void Describe(engine::TypeBuilder<SettingPopup>& t);

  // Sets both switches from the stored statuses, without reporting a change.
  void Setup();
  // Stores the sound switch; on plays "UI", off stops every playing sound.
  void OnClickToggleSound();
  // Stores the vibration switch and applies it; on vibrates once.
  void OnClickToggleVibrate();
  void Show();
  void Hide();

 protected:
  void OnCreate() override;
};

}  // namespace Vantor::Popup
