#include "controller/enemy/ShieldEnemy.h"

ENGINE_COMPONENT(Vantor::Controller::ShieldEnemy)
