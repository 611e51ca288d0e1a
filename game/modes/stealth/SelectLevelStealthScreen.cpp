#include "modes/stealth/SelectLevelStealthScreen.h"

ENGINE_COMPONENT(Vantor::UI::SelectLevelStealthScreen)
