#include "modes/stealth/MoverPlatform.h"

ENGINE_COMPONENT(Vantor::Stealth::MoverPlatform)
