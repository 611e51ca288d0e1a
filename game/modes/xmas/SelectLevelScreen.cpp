#include "modes/xmas/SelectLevelScreen.h"

ENGINE_COMPONENT(Vantor::UI::SelectLevelScreen)
