// The services layer's remote-configuration manager. It loads the remote-variable asset when
// it starts and answers definition look-ups; connecting to the service and fetching values
// come later, so until then every read falls back to the stored values or the defaults.
#pragma once

#include <memory>
#include <string_view>

#include "online/CV_RemoteConfig.h"
#include "online/CV_Singleton.h"
#include "online/RemoteConfigData.h"

namespace CorvelSDK {

class NimbusManager : public CV_Singleton<NimbusManager> {
 public:
  static constexpr std::string_view kRemoteConfigPath = "RemoteConfig/RemoteConfigData";

  // The first definition named `key` (exact comparison), or nullptr when there is none or
  // the asset has not been loaded.
  const RemoteConfigData* GetRemoteConfigData(std::string_view key) const;

 protected:
  void OnBegin() override;

 private:
  std::shared_ptr<const CV_RemoteConfig> _remoteConfigData;
};

}  // namespace CorvelSDK
