/*
 * Shows a short message and hides its own object again after a fixed time, with one pending
 * routine standing for the message on screen.
 */
#include "ui/NotifyView.h"

#include "anim/Animator.h"
#include "core/Trace.h"
#include "scene/GameObject.h"
#include "ui/Text.h"

namespace Vantor::UI {

void NotifyView::Describe(engine::TypeBuilder<NotifyView>& t) {
  t.Field("anim", &NotifyView::anim)
      .Field("text", &NotifyView::text)
      .Method("Show", &NotifyView::Show);
}

void NotifyView::Show(const std::string& description) {
  // The earlier hide must be cancelled first: left running, it would close a notice shown 0.6 s
  // after the last one after only 0.4 s.
  StopAllRoutines();
  if (engine::Text* label = text.Get()) {
    label->SetText(description);
    label->gameObject().SetActive(true);
  }
  if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
  gameObject().SetActive(true);
  engine::Trace::Emit("notice", {{"text", description}});
  StartRoutine(HideLater());
}

engine::Routine NotifyView::HideLater() {
  co_await engine::WaitRealSeconds(kShowSeconds);
  gameObject().SetActive(false);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::NotifyView)
