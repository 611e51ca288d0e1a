// The one-line notice ("Not enough money") shown for one real second.
#pragma once

#include <string>

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"
#include "scene/Routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Vantor::UI {

class NotifyView : public engine::Component {
 public:
  static constexpr double kShowSeconds = 1.0;

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Text> text;

  static void Describe(engine::TypeBuilder<NotifyView>& t);

  // Shows `description` for one real second, whatever the time scale; a new notice replaces
  // the one on screen and restarts the second.
  void Show(const std::string& description);

 private:
  engine::Routine HideLater();
};

}  // namespace Vantor::UI
