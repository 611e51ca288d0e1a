// The first link of the ad start-up chain: seeds the ads-enabled flag on the first run, then
// waits for the remote configuration's first report before asking for the user's consent.
#pragma once

#include "core/Event.h"
#include "core/StaticReset.h"
#include "scene/Registry.h"

namespace CorvelSDK {

class CheckQC : public engine::Component {
 public:
  // Scene data: the ads-enabled flag's value on the very first run.
  bool _isEnableQC = false;
  bool isCheckStarted = false;

  static void Describe(engine::TypeBuilder<CheckQC>& t);
  // The check that has begun, if any.
  static CheckQC* Instance() { return instance.Get(); }

  // The remote configuration's first report (1: first fetch failed, 2: values written).
  void OnRemoteConfigFetched(int isSuccess);

 protected:
  void OnTick() override;
  void OnDestroyed() override;

 private:
  void StartCheck();
  void CheckQCState();

  static inline engine::Handle<CheckQC> instance;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(instance);
  engine::Event<int>::Id _subscription = 0;
};

}  // namespace CorvelSDK
