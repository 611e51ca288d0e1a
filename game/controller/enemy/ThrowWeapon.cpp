#include "controller/enemy/ThrowWeapon.h"

ENGINE_COMPONENT(Vantor::Controller::ThrowWeapon)
