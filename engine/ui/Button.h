// A clickable element: content bindings and C++ listeners run on each click.
#pragma once

#include <vector>

#include "core/Event.h"
#include "ui/Selectable.h"
#include "ui/UiBinding.h"

namespace engine {

class Button : public Selectable {
 public:
  std::vector<UiBinding> onClick;
  // Game code listeners, after the content bindings.
  Event<> clicked;

  static void Describe(TypeBuilder<Button>& t);
  void OnClick() override;
};

}  // namespace engine
