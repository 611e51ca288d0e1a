#include "modes/TutorialController.h"

#include "core/StaticReset.h"

ENGINE_COMPONENT(Vantor::TutorialController)

namespace Vantor {

// Back to its first value when a run restarts in process (the sim's reset).
[[maybe_unused]] const bool kStaticsReset = engine::StaticReset::Keep(TutorialController::Instance);

}  // namespace Vantor
