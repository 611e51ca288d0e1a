/*
 * Registers the PVP search screen component, whose methods are still empty.
 */
#include "modes/FindPvpScreen.h"

ENGINE_COMPONENT(Vantor::UI::FindPvpScreen)
