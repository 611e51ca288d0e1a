#include "controller/enemy/EnemyBarriel.h"

ENGINE_COMPONENT(Vantor::Controller::EnemyBarriel)
