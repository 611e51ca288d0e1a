/*
 * Registers the MoverPlatform component with the engine under its stealth namespace.
 */
#include "modes/MoverPlatform.h"

ENGINE_COMPONENT(Vantor::Stealth::MoverPlatform)
