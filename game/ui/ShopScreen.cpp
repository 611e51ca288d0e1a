#include "ui/ShopScreen.h"

ENGINE_COMPONENT(Vantor::UI::ShopScreen)
