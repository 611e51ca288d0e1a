// Ends each frame's batch of preference writes: one commit as the frame's last step, and one
// before a scene load, so what led to the load (a win paid, the next room stored) is on disk
// before the scene is torn down.
#pragma once

#include "scene/World.h"

namespace engine {

class PrefsCommit : public WorldSystem {
 public:
  // Installed last, so writes made in other systems' frame-end steps are in its commit.
  static PrefsCommit& Of(World& world);
  void OnBeforeSceneLoad() override;
  void OnFrameEnd() override;
};

}  // namespace engine
