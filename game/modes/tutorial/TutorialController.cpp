/*
 * Runs the lesson as a small state machine: Play shows the overlay, builds the first demonstration
 * copy and moves state from 0 to 1; OnTick then waits for a press and FirstTap moves it to 2.
 * Alongside this, each copy's script ends by calling Reset, which replaces the copy, so the
 * looping does not depend on state. Scene references go through handles that are checked before
 * use, so an unset one skips its step and not the whole lesson.
 */
#include "modes/tutorial/TutorialController.h"

#include "controller/hero/PlayerController.h"
#include "core/Log.h"
#include "core/StaticReset.h"
#include "core/Trace.h"
#include "modes/tutorial/TutorialElement.h"
#include "scene/Input.h"
#include "scene/World.h"
#include "tween/Tweens.h"
#include "ui/MyUtils.h"
#include "ui/RectTransform.h"
#include "ui/UIManager.h"

namespace Vantor {

// Back to its first value when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(TutorialController::Instance);

namespace {

void Shown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void TraceTutorial(const char* what) { engine::Trace::Emit("tutorial", {{"what", what}}); }

}  // namespace

void TutorialController::Describe(engine::TypeBuilder<TutorialController>& t) {
  t.Field("view", &TutorialController::view)
      .Field("resetObj", &TutorialController::resetObj)
      .Field("upAnchor", &TutorialController::upAnchor)
      .Field("miniScreen", &TutorialController::miniScreen)
      .Field("mark", &TutorialController::mark)
      .Field("tutElement", &TutorialController::tutElement)
      .Field("hand", &TutorialController::hand)
      .Field("renderTexture", &TutorialController::renderTexture)
      .Method("Play", &TutorialController::Play)
      .Method("ClickStartAction", &TutorialController::ClickStartAction);
}

void TutorialController::OnBegin() {
  Shown(resetObj, false);
  Shown(view, false);
  Shown(hand, false);
  if (UI::UIManager* ui = UI::UIManager::Instance()) ui->OffShadow();
  // A render texture takes its format when it is loaded; one the renderer cannot draw has
  // already fallen back to a drawable one, so this only tells a designer what was meant.
  if (renderTexture && renderTexture->format() != UI::MyUtils::GetRenderTextureFormat())
    engine::Log::Info("TutorialController: the demonstration's picture '" + renderTexture->name +
                      "' is not in the preferred format");
}

void TutorialController::Play() {
  // A second call would add another copy beside the running one and lose the handle to the first.
  if (state != 0) return;
  Shown(view, true);
  if (UI::UIManager* ui = UI::UIManager::Instance()) ui->ShowMark();
  CreateTutorial();
  // State advances even when no demonstration could be made, so the first tap still starts the
  // room.
  state = 1;
  playFrame_ = world().frameCount();
  TraceTutorial("play");
}

void TutorialController::CreateTutorial() {
  engine::GameObject* templ = resetObj.Get();
  if (!templ) {
    engine::Log::Error("TutorialController on '" + gameObject().name +
                       "': resetObj is missing; the lesson has no demonstration");
    return;
  }
  // The copy goes under the template's own parent, then takes its position. OnBegin switched the
  // template off, so the copy is explicitly switched on before its script starts.
  engine::GameObject& copy = world().Instantiate(*templ, templ->transform().parent());
  copy.transform().SetPosition(templ->transform().position());
  copy.SetActive(true);
  // Remembered before Init, so Reset can find this copy once its script has run out.
  clone = copy;
  if (auto* element = copy.GetComponent<TutorialElement>()) {
    element->Init();
  } else {
    engine::Log::Error("TutorialController: the demonstration '" + templ->name +
                       "' has no TutorialElement; it will not move");
  }
}

// Makes a new copy even when the old one is already gone. State is not consulted, so the
// demonstration goes on looping after the first tap.
void TutorialController::Reset() {
  if (engine::GameObject* running = clone.Get()) world().Destroy(*running);
  clone.Reset();
  TraceTutorial("loop");
  CreateTutorial();
}

void TutorialController::HideMiniScreen() { Shown(miniScreen, false); }

// Hides the marks only; starting the hero stays with FirstTap. It is also registered by name, and
// calling it again does no harm to the sequence because state is untouched.
void TutorialController::ClickStartAction() {
  for (const auto& m : mark) Shown(m, false);
}

void TutorialController::OnTick() {
  if (state != 1 || !engine::Input::pointerPressedThisFrame()) return;
  if (world().frameCount() == playFrame_) return;
  FirstTap();
}

void TutorialController::FirstTap() {
  // Leaving state 1 at once makes OnTick ignore later presses, so the steps below run a single
  // time.
  state = 2;
  if (UI::UIManager* ui = UI::UIManager::Instance()) ui->HideMark();
  MoveMiniScreenUp();
  ClickStartAction();
  Shown(hand, true);
  if (auto* hero = Controller::PlayerController::Instance.Get()) hero->isStartGame = true;
  TraceTutorial("tap");
}

// Slides the mini screen vertically to the anchor's height; x stays as it is. If either object or
// its RectTransform is missing, it stays where it was.
void TutorialController::MoveMiniScreenUp() {
  engine::GameObject* screen = miniScreen.Get();
  engine::GameObject* anchor = upAnchor.Get();
  if (!screen || !anchor) return;
  auto* rect = screen->GetComponent<engine::RectTransform>();
  auto* target = anchor->GetComponent<engine::RectTransform>();
  if (!rect || !target) return;
  // The anchor may sit in another branch of the canvas: the move is worked out on screen and
  // turned back into the mini screen's own parent units.
  const float pixels = target->ScreenRect().center().y - rect->ScreenRect().center().y;
  // The screen's own scale is divided out, because anchoredPosition counts in parent units. With
  // 1.5 pixels per unit at scale 0.5, the parent has 3 pixels per unit, so a gap of 300 pixels is
  // a move of 100 units. The floor keeps a zero scale from dividing by zero.
  const float perUnit = rect->PixelsPerUnit().y / std::max(screen->transform().localScale().y, 1e-6f);
  if (perUnit <= 0) return;
  const float from = rect->anchoredPosition.y;
  const float to = from + pixels / perUnit;
  // The tween outlives this call, so it holds a handle and looks the rectangle up at each step
  // instead of keeping a raw pointer.
  engine::Handle<engine::RectTransform> moving(rect);
  engine::Tweens::To(from, to, kMiniScreenMoveSeconds,
                     [moving](float y) {
                       if (engine::RectTransform* r = moving.Get()) r->anchoredPosition.y = y;
                     })
      .SetTarget(*screen);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::TutorialController)
