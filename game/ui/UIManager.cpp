#include "ui/UIManager.h"

#include "core/Trace.h"

ENGINE_COMPONENT(Vantor::UI::UIManager)

namespace Vantor::UI {

// TODO: the fields and bindable operations arrive with the screen manager.
void UIManager::Describe(engine::TypeBuilder<UIManager>&) {}

void UIManager::OnBegin() {}

void UIManager::ShowFailScreen() {
  engine::Trace::Emit("screen", {{"code", "LOSE"}, {"show", "fail"}});
}

void UIManager::ShowLoseScreen() {
  engine::Trace::Emit("screen", {{"code", "LOSE"}, {"show", "lose"}});
}

void UIManager::ShowWinScreen() {
  engine::Trace::Emit("screen", {{"code", "WIN"}, {"show", "win"}});
}

void UIManager::ShowEndTutorial() {
  engine::Trace::Emit("screen", {{"code", "WIN"}, {"show", "end_tutorial"}});
}

}  // namespace Vantor::UI
