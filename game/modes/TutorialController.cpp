#include "modes/TutorialController.h"

ENGINE_COMPONENT(Vantor::TutorialController)
