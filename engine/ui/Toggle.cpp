/*
 * Clicks and both setters end in Apply, which stores the value, updates the graphic and then tells
 * the group, the bindings and the listeners, in that order. A switch without notification still
 * tells the group. The group joined is kept in registered_, apart from the public `group`, so that
 * leaving reaches the list that holds this toggle.
 */
#include "ui/Toggle.h"

#include "ui/ToggleGroup.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("group", &Toggle::group)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOnInt);
}

void Toggle::SetIsOnInt(int on) { SetIsOn(on != 0); }

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (isOn == on) {
    ShowGraphic();
    return;
  }
  // Stored before anyone is told, so a callback setting the same value again stops at the test
  // above.
  isOn = on;
  ShowGraphic();
  // Callbacks run by the group or the bindings may destroy this toggle; the handle shows that
  // before members are used again.
  Handle<Toggle> self(this);
  if (on)
    if (ToggleGroup* g = group.Get()) g->NotifyOn(*this);
  if (!notify || !self) return;
  UiBinding::InvokeAll(onValueChanged);
  if (self) valueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic.Get())
    if (g->activeSelf() != isOn) g->SetActive(isOn);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // An inactive toggle only stores the new group here; OnActivate registers it later.
  if (ToggleGroup* old = registered_.Get()) old->Unregister(*this);
  registered_ = nullptr;
  group = g;
  if (g && IsActiveAndEnabled()) {
    g->Register(*this);
    registered_ = g;
  }
}

void Toggle::OnClick() {
  ToggleGroup* g = group.Get();
  // In a group that must keep one on, clicking the one that is on changes nothing.
  if (isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::OnActivate() {
  ShowGraphic();
  if (ToggleGroup* g = group.Get()) {
    g->Register(*this);
    registered_ = g;
  }
}

void Toggle::OnDeactivate() {
  Selectable::OnDeactivate();
  if (ToggleGroup* g = registered_.Get()) g->Unregister(*this);
  registered_ = nullptr;
}

ENGINE_COMPONENT(Toggle)

}  // namespace engine
