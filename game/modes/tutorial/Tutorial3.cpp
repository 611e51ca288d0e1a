#include "modes/tutorial/Tutorial3.h"

#include "controller/hero/PlayerController.h"

namespace Vantor {

namespace {
// One loop: 2 s still, 0.6 s sweeping the aim, 4 s to watch; 6.6 s in all.
constexpr float kBeforePress = 2, kHold = 0.6f, kAfterRelease = 4;
}  // namespace

void Tutorial3::Describe(engine::TypeBuilder<Tutorial3>& t) {
  t.Base<TutorialElement>();
}

void Tutorial3::Init() {
  TutorialElement::Init();
  StartRoutine(IE_Event(kBeforePress, [this] {
    Press();
    if (Controller::PlayerController* hero = controller.Get()) hero->OnChangeRotTut3();
    StartRoutine(IE_Event(kHold, [this] {
      Release();
      StartRoutine(IE_Event(kAfterRelease, [] { EndLoop(); }));
    }));
  }));
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::Tutorial3)
