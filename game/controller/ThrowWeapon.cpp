/*
 * Registers ThrowWeapon, declared in its header, as an engine component.
 */
#include "controller/ThrowWeapon.h"

ENGINE_COMPONENT(Vantor::Controller::ThrowWeapon)
