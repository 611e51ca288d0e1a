// An on/off element; in a ToggleGroup, switching one on switches the others off.
#pragma once

#include <vector>

#include "core/Event.h"
#include "scene/GameObject.h"
#include "ui/Selectable.h"
#include "ui/UiBinding.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Handle<ToggleGroup> group;
  // Shown while on, hidden while off (a check mark).
  Handle<GameObject> graphic;
  // Called on every change, with each binding's own argument.
  std::vector<UiBinding> onValueChanged;
  Event<bool> valueChanged;

  static void Describe(TypeBuilder<Toggle>& t);

  // Changes the value; a change notifies the bindings, the listeners and the group.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // For bindings, which carry no bool: 0 is off, anything else on.
  void SetIsOnInt(int on);
  void SetGroup(ToggleGroup* g);
  void OnClick() override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Apply(bool on, bool notify);
  void ShowGraphic();
  Handle<ToggleGroup> registered_;
};

}  // namespace engine
