/*
 * Registers the SelectLevelScreen component so that scenes can carry it.
 */
#include "modes/SelectLevelScreen.h"

ENGINE_COMPONENT(Vantor::UI::SelectLevelScreen)
