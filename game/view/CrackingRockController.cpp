#include "view/CrackingRockController.h"

ENGINE_COMPONENT(Vantor::View::CrackingRockController)
