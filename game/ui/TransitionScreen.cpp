#include "ui/TransitionScreen.h"

ENGINE_COMPONENT(Vantor::UI::TransitionScreen)
