/*
 * Registers ShieldEnemy, declared in its header, as an engine component.
 */
#include "controller/ShieldEnemy.h"

ENGINE_COMPONENT(Vantor::Controller::ShieldEnemy)
