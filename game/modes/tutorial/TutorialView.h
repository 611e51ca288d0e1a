// A hint that goes at the first press anywhere on the play area.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace Vantor::View {

class TutorialView : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialView>& t);

  void Hide();

 protected:
  void OnBegin() override;
  void OnDestroyed() override;

 private:
  void Unsubscribe();
};

}  // namespace Vantor::View
