#include "ui/GamePlayScreen.h"

ENGINE_COMPONENT(Vantor::UI::GamePlayScreen)
