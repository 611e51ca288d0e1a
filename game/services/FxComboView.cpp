#include "services/FxComboView.h"

ENGINE_COMPONENT(Vantor::FxComboView)
