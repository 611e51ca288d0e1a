// A fighter's or a candy's score label: shown at start-up, coloured by the strength rule,
// hidden once its owner is gone.
#pragma once

#include <string>

#include "math/Color.h"
#include "scene/Object.h"

namespace engine {
class Text;
}

namespace XmasLabel {

// Shows `score`; the label is scaled back by the owner's height (`ownerScaleY`) so that a big
// foe does not get a proportionally big number.
void Start(const engine::Handle<engine::Text>& label, int score, float ownerScaleY);
// The label's scale for an owner of that height: 1 / ((y − 1) × 0.5 + 1).
float ScaleFor(float ownerScaleY);
void Show(const engine::Handle<engine::Text>& label, const std::string& text);
void Paint(const engine::Handle<engine::Text>& label, engine::Color color);
// Shows or hides the whole label (its canvas with the backing), not only the number.
void SetShown(const engine::Handle<engine::Text>& label, bool shown);
inline void Hide(const engine::Handle<engine::Text>& label) { SetShown(label, false); }

}  // namespace XmasLabel
