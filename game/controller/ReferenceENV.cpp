#include "controller/ReferenceENV.h"

namespace Vantor {
ENGINE_COMPONENT(ReferenceENV)
}  // namespace Vantor
