// One UI element as the canvas pass sees it this frame: where it is and what the canvas
// groups and masks above it allow.
#pragma once

#include "math/Vec.h"
#include "ui/UiRect.h"

namespace engine {

class GameObject;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for the canvas object itself
  UiRect screen;                  // pixels, origin bottom-left
  Vec2 ppu{1, 1};                 // pixels per unit of the element's own space
  float alpha = 1;                // product of the canvas groups above
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // inside a RectMask
  UiRect clip;
};

}  // namespace engine
