#include "modes/tutorial/Tutorial1.h"

namespace Vantor {

namespace {
// One loop: 1 s still, 1 s aiming, 4 s to watch the shot land; 6 s in all.
constexpr float kBeforePress = 1, kHold = 1, kAfterRelease = 4;
}  // namespace

void Tutorial1::Describe(engine::TypeBuilder<Tutorial1>& t) {
  t.Base<TutorialElement>();
}

void Tutorial1::Init() {
  TutorialElement::Init();
  StartRoutine(IE_Event(kBeforePress, [this] {
    Press();
    StartRoutine(IE_Event(kHold, [this] {
      Release();
      StartRoutine(IE_Event(kAfterRelease, [] { EndLoop(); }));
    }));
  }));
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::Tutorial1)
