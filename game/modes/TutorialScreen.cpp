/*
 * Registers the tutorial intro panel, a component with no behaviour yet.
 */
#include "modes/TutorialScreen.h"

ENGINE_COMPONENT(Vantor::UI::TutorialScreen)
