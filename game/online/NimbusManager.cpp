#include "online/NimbusManager.h"

#include "online/CV_Utils.h"
#include "scene/Registry.h"

namespace CorvelSDK {

const RemoteConfigData* NimbusManager::GetRemoteConfigData(std::string_view key) const {
  if (!_remoteConfigData) return nullptr;
  for (const RemoteConfigData& d : _remoteConfigData->Data())
    if (d.VariableName == key) return &d;
  return nullptr;
}

void NimbusManager::OnBegin() {
  // An absent asset is an expected state (the warning below), not a resource error.
  if (engine::Resources::Exists(kRemoteConfigPath, {CV_RemoteConfig::kExtensions[0]}))
    _remoteConfigData = engine::Resources::Load<CV_RemoteConfig>(kRemoteConfigPath);
  if (_remoteConfigData)
    CV_Utils::Log("Remote Config setup success", CV_Utils::LOG_INFO);
  else
    CV_Utils::Log("Remote Config not set", CV_Utils::LOG_WARNING);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::NimbusManager)
