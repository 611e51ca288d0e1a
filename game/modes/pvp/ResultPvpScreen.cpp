/*
 * Registers the result panel's component, which has no behaviour of its own.
 */
#include "modes/pvp/ResultPvpScreen.h"

ENGINE_COMPONENT(Vantor::UI::ResultPvpScreen)
