// A candy in a Christmas room: the hero that touches it gains its score.
#pragma once

#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class Text;
}

class CandyView : public engine::Component {
 public:
  engine::Handle<engine::Text> lbScore;
  int score = 0;

  static void Describe(engine::TypeBuilder<CandyView>& t);

 protected:
  void OnBegin() override;
};
