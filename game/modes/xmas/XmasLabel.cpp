#include "modes/xmas/XmasLabel.h"

#include "scene/GameObject.h"
#include "ui/Text.h"

namespace XmasLabel {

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

void Hide(const engine::Handle<engine::Text>& label) {
  if (engine::Text* text = label.Get()) text->gameObject().SetActive(false);
}

}  // namespace XmasLabel
