// A test world on the shipped content with the UI system in place and a 540×960 screen, as
// the screens' fixtures start.
#pragma once

#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "ui/UiSystem.h"

namespace testsupport {

inline void UseShippedUi(engine::World& world) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::Resources::ClearCache();
  engine::Input::Reset();
  engine::Input::SetScreenSize(540, 960);
  engine::UiSystem::Of(world);
}

}  // namespace testsupport
