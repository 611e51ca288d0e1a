#include "tween/TweenTarget.h"

#include "scene/Transform.h"

namespace engine {

TweenTarget::TweenTarget(const Object& object) {
  // Transform tweens are keyed by the object, so killing by either one finds them.
  if (auto* t = dynamic_cast<const Transform*>(&object))
    object_ = t->gameObject().Id();
  else
    object_ = object.Id();
}

TweenTarget::TweenTarget(const Object* object) {
  if (object) *this = TweenTarget(*object);
}

}  // namespace engine
