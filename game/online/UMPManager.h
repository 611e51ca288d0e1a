// Gathers the user's consent through the ad network's consent service, then lets the ad
// start-up go on when the service allows ads (or could not ask).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/StaticReset.h"
#include "scene/Registry.h"
#include "services/ConsentService.h"

namespace CorvelSDK {

class UMPManager : public engine::Component {
 public:
  // Scene data: asks as if in the European Economic Area, with these test devices.
  bool _isDebug = false;
  std::vector<std::string> _testDeviceIds;

  static void Describe(engine::TypeBuilder<UMPManager>& t);
  static UMPManager* Instance() { return instance.Get(); }

  // `callback` starts the ads; `pauseFunc` and `resumeFunc` bracket the consent form.
  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
               std::function<void()> resumeFunc);

 protected:
  void OnCreate() override;

 private:
  void Init();
  void OnConsentInfoUpdated(const std::optional<engine::ConsentError>& error);

  static inline engine::Handle<UMPManager> instance;
  // Back to its first value when a run restarts in process (the sim's reset).
  static inline const bool staticsReset_ = engine::StaticReset::Keep(instance);
  std::function<void()> _callback;
  std::function<void()> _pauseFunc;
  std::function<void()> _resumeFunc;
};

}  // namespace CorvelSDK
