/*
 * Applies ENGINE_COMPONENT to VerticalLayoutGroup, whose layout code is inherited.
 */
#include "ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
