#include "view/GateSwitchView.h"

ENGINE_COMPONENT(Vantor::View::GateSwitchView)
