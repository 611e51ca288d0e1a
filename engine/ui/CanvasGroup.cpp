/*
 * Both queries walk from an object up through its ancestors, taking in the enabled groups on each,
 * and stop after the object that holds a Canvas or at a group that ignores its parents.
 */
#include "ui/CanvasGroup.h"

#include "scene/Transform.h"
#include "ui/Canvas.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      a *= g->alpha;
      // This group's own alpha is already multiplied in; only what would come after it is skipped.
      if (g->ignoreParentGroups) return a;
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // A locked group decides before its ignoreParentGroups is looked at.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return true;
}

ENGINE_COMPONENT(CanvasGroup)

}  // namespace engine
