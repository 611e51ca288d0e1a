/*
 * Enforces the one-on rule from the events its toggles report: joining, leaving and switching on.
 * Toggles are held as handles, so destroyed ones drop out in Live and are erased at the next
 * Register or Unregister.
 */
#include "ui/ToggleGroup.h"

#include <algorithm>

#include "ui/Toggle.h"

namespace engine {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

// Returns a separate list, so callbacks may register or unregister toggles while a caller loops
// over it.
std::vector<Toggle*> ToggleGroup::Live() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.Get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Live())
    if (t->isOn) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Live())
    if (t->isOn) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : Live()) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& t) {
  std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(t)) == toggles_.end())
    toggles_.push_back(t);
  // A second toggle that arrives on gives way to the one already on.
  if (t.isOn)
    for (Toggle* other : Live())
      if (other != &t && other->isOn) {
        // If A is on and B joins on, B goes off and its bindings stay silent.
        t.SetIsOnWithoutNotify(false);
        break;
      }
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
  // Switching off does not call NotifyOn again, so this does not recurse.
  for (Toggle* t : Live())
    if (t != &on && t->isOn) t->SetIsOn(false);
}

void ToggleGroup::OnBegin() {
  auto live = Live();
  // With none on, the first registered toggle is switched on, with its notifications.
  if (!allowSwitchOff && !live.empty() && !AnyTogglesOn()) live.front()->SetIsOn(true);
}

ENGINE_COMPONENT(ToggleGroup)

}  // namespace engine
