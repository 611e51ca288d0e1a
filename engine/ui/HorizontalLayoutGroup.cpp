/*
 * Registers the component; the layout itself comes from LinearLayoutGroup on axis 0.
 */
#include "ui/HorizontalLayoutGroup.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
