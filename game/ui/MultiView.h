// The moving multiplier strip of the win panel: its animation events report the value shown.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace Vantor::UI {

class ResultScreen;

class MultiView : public engine::Component {
 public:
  engine::Handle<ResultScreen> resultScreen;

  static void Describe(engine::TypeBuilder<MultiView>& t);

  // Called by the strip's animation events.
  void OnChangeMulti(int multi);
};

}  // namespace Vantor::UI
