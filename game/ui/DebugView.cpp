/*
 * Ties two debug controls to global state: the toggle shows and sets CONFIG::IS_HACK_ADS, and a
 * number typed into the input field becomes the current level.
 */
#include "ui/DebugView.h"

#include "core/TextForm.h"
#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "scene/World.h"
#include "ui/InputField.h"
#include "ui/Toggle.h"

namespace Vantor::UI {

void DebugView::Describe(engine::TypeBuilder<DebugView>& t) {
  t.Field("toggle", &DebugView::toggle)
      .Field("input", &DebugView::input)
      .Method("OnToggleChange", &DebugView::OnToggleChange)
      .Method("OnInputEnd", &DebugView::OnInputEnd);
}

void DebugView::OnBegin() {
  // Set without notifying, so showing the current flag raises no change event.
  if (toggle) toggle->SetIsOnWithoutNotify(CONFIG::IS_HACK_ADS);
}

void DebugView::OnToggleChange() {
  if (toggle) CONFIG::IS_HACK_ADS = toggle->isOn;
}

void DebugView::OnInputEnd() {
  if (!input) return;
  int level = 0;
  if (!engine::ParseInt(input->text, level)) return;
  // Both values must be stored before the load, so that the new scene starts with them.
  Data::SetLevel(level);
  Data::SetPlayLevel(level);
  world().LoadScene(1);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::DebugView)
