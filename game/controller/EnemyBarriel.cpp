/*
 * Registers EnemyBarriel, declared in its header, as an engine component.
 */
#include "controller/EnemyBarriel.h"

ENGINE_COMPONENT(Vantor::Controller::EnemyBarriel)
