#include "ui/ResultScreen.h"

ENGINE_COMPONENT(Vantor::UI::ResultScreen)
