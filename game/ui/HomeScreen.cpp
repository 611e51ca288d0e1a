#include "ui/HomeScreen.h"

ENGINE_COMPONENT(Vantor::UI::HomeScreen)
