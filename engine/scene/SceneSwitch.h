// Loads a scene a set time after its object starts: the simplest way for content to move on
// (a splash, a placeholder boot scene, a demo loop).
#pragma once

#include <string>

#include "scene/Registry.h"

namespace engine {

class SceneSwitch : public Component {
 public:
  std::string scene;    // scene name from the build list
  float seconds = 0;
  bool realTime = true;  // real seconds, whatever the time scale

  static void Describe(TypeBuilder<SceneSwitch>& t);

 protected:
  void OnBegin() override;

 private:
  Routine Wait();
};

}  // namespace engine
