#include "ui/UnlockAvaScreen.h"

ENGINE_COMPONENT(Vantor::UI::UnlockAvaScreen)
