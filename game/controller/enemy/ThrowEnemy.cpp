#include "controller/enemy/ThrowEnemy.h"

ENGINE_COMPONENT(Vantor::Controller::ThrowEnemy)
