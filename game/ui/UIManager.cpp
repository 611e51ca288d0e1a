#include "ui/UIManager.h"

ENGINE_COMPONENT(Vantor::UI::UIManager)
