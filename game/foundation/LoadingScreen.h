// The boot scene's loading bar: 1000 steps of a hundredth of a real second, then the play
// scene. Its creation also sets the start-up game mode from the launch options.
#pragma once

#include "scene/Object.h"
#include "scene/Registry.h"
#include "ui/RectTransform.h"

namespace Vantor {

class LoadingScreen : public engine::Component {
 public:
  static constexpr int kSteps = 1000;
  static constexpr float kStepSeconds = 0.01f;
  static constexpr float kWidthPerStep = 0.73f;
  static constexpr float kHeight = 54;

  engine::Handle<engine::RectTransform> loading;

  // False until the bar has run out; stays true for the rest of the process.
  static inline bool isLoadingComplete = false;

  static void Describe(engine::TypeBuilder<LoadingScreen>& t);

 protected:
  void OnCreate() override;
  void OnBegin() override;

 private:
  engine::Routine Loading();
  void SetBarWidth(float width);
};

}  // namespace Vantor
