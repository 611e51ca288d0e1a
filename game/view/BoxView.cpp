#include "view/BoxView.h"

ENGINE_COMPONENT(Vantor::Controller::BoxView)
