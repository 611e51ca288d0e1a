/*
 * Both hooks write out pending preferences; Of creates the system on first use and returns it
 * afterwards.
 */
#include "sim/PrefsCommit.h"

#include "prefs/Prefs.h"

namespace engine {

PrefsCommit& PrefsCommit::Of(World& world) {
  if (auto* s = world.GetSystem<PrefsCommit>()) return *s;
  return world.AddSystem(std::make_unique<PrefsCommit>());
}

void PrefsCommit::OnBeforeSceneLoad() { Prefs::Commit(); }
void PrefsCommit::OnFrameEnd() { Prefs::Commit(); }

}  // namespace engine
