/*
 * Registers EnemyController, whose members are defined inline in its header.
 */
#include "controller/EnemyController.h"

ENGINE_COMPONENT(Vantor::Controller::EnemyController)
