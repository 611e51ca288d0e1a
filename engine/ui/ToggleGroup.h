// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
#pragma once

#include <vector>

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  static void Describe(TypeBuilder<ToggleGroup>& t);

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off (with their value-change calls), even without allowSwitchOff.
  void SetAllTogglesOff();

  // Called by toggles as they become active, inactive or on.
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void NotifyOn(Toggle& t);

 protected:
  void OnBegin() override;

 private:
  std::vector<Toggle*> Live() const;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
