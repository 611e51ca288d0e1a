/*
 * Registers ThrowEnemy, declared in its header, as an engine component.
 */
#include "controller/ThrowEnemy.h"

ENGINE_COMPONENT(Vantor::Controller::ThrowEnemy)
