#include "ui/HeaderView.h"

ENGINE_COMPONENT(Vantor::UI::HeaderView)
