/*
 * Registers the SelectLevelStealthScreen component so that scenes can carry it.
 */
#include "modes/SelectLevelStealthScreen.h"

ENGINE_COMPONENT(Vantor::UI::SelectLevelStealthScreen)
