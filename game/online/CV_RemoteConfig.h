// The remote-variable asset: every remote variable with its type and default, in the order
// the fetch stores them. The game's copy is "RemoteConfig/RemoteConfigData".
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "online/RemoteConfigData.h"
#include "scene/Resources.h"

namespace CorvelSDK {

class CV_RemoteConfig {
 public:
  static constexpr std::array kExtensions{".json"};
  // {"data": [{"VariableName", "Type", "DefaultValue"}, ...]}, every key present; a NUMBER
  // default must be a decimal integer. Throws engine::ContentError naming file and entry.
  static std::shared_ptr<const CV_RemoteConfig> LoadResource(const engine::ResourceFile& file);

  CV_RemoteConfig() = default;
  explicit CV_RemoteConfig(std::vector<RemoteConfigData> data) : _data(std::move(data)) {}

  const std::vector<RemoteConfigData>& Data() const { return _data; }

 private:
  std::vector<RemoteConfigData> _data;
};

}  // namespace CorvelSDK
