/*
 * Registers the PVP scheduler, a find-or-create singleton, as a component.
 */
#include "modes/PvpMachine.h"

ENGINE_COMPONENT(Vantor::PvpMachine)
