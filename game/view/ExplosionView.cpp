#include "view/ExplosionView.h"

ENGINE_COMPONENT(Vantor::View::ExplosionView)
