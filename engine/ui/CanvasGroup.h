// Fades, locks or lets the pointer through a whole UI subtree at once.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;

  static void Describe(TypeBuilder<CanvasGroup>& t);
  void SetAlpha(float a) { alpha = a; }

  // Combined over `object` and its ancestors up to its canvas.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
