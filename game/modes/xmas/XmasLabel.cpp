/*
 * Writes, colours, scales and hides score labels for their owners. The helpers that take a handle
 * do nothing once the text is gone, so callers need not check.
 */
#include "modes/xmas/XmasLabel.h"

#include "scene/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace XmasLabel {

// Height 1 gives 1 and height 2 gives about 0.67. The height must stay above −1, where the divisor
// becomes 0.
float ScaleFor(float ownerScaleY) { return 1.0f / ((ownerScaleY - 1) * 0.5f + 1); }

void Start(const engine::Handle<engine::Text>& label, int score, float ownerScaleY) {
  engine::Text* text = label.Get();
  if (!text) return;
  text->SetText(std::to_string(score));
  const float s = ScaleFor(ownerScaleY);
  text->transform().SetLocalScale({s, s, s});
}

void Show(const engine::Handle<engine::Text>& label, const std::string& value) {
  if (engine::Text* text = label.Get()) text->SetText(value);
}

void Paint(const engine::Handle<engine::Text>& label, engine::Color color) {
  if (engine::Text* text = label.Get()) text->SetColor(color);
}

void SetShown(const engine::Handle<engine::Text>& label, bool shown) {
  engine::Text* text = label.Get();
  if (!text) return;
  // The nearest object up the tree that carries the label's canvas, hidden or not.
  engine::GameObject* root = &text->gameObject();
  // The search starts at the text itself; without a canvas up the tree, just the text object is
  // switched.
  for (engine::Transform* t = &text->transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<engine::Canvas>()) {
      root = &t->gameObject();
      break;
    }
  root->SetActive(shown);
}

}  // namespace XmasLabel
