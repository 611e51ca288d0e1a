// The debug panel: the rewarded-ad bypass switch and a jump to any campaign level.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace engine {
class Toggle;
class InputField;
}  // namespace engine

namespace Vantor::UI {

class DebugView : public engine::Component {
 public:
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::InputField> input;

  static void Describe(engine::TypeBuilder<DebugView>& t);

  // CONFIG::IS_HACK_ADS follows the switch.
  void OnToggleChange();
  // Stores the typed level as the level and the play level and reloads the play scene; text
  // that is not a whole number changes nothing.
  void OnInputEnd();

 protected:
  void OnBegin() override;
};

}  // namespace Vantor::UI
