#include "ui/NotifyView.h"

ENGINE_COMPONENT(Vantor::UI::NotifyView)
