#include "controller/boss/BossController.h"

ENGINE_COMPONENT(Vantor::Controller::BossController)
