/*
 * Registers BossController, declared in its header, as an engine component.
 */
#include "controller/BossController.h"

ENGINE_COMPONENT(Vantor::Controller::BossController)
