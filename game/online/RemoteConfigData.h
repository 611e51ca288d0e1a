// One remote variable of the remote-variable asset: its name (also its preferences key), how
// its value is stored, and the default used until a fetch has stored one.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "scene/FieldCodec.h"

namespace CorvelSDK {

class RemoteConfigData {
 public:
  enum class DATA_TYPE { NUMBER = 0, BOOLEAN = 1, STRING = 2 };

  static void Describe(engine::RecordBuilder<RemoteConfigData>& r);

  std::string VariableName;
  DATA_TYPE Type = DATA_TYPE::NUMBER;
  // A decimal integer for NUMBER; "true" in any letter case, or anything else, for BOOLEAN.
  std::string DefaultValue;
};

}  // namespace CorvelSDK

template <>
struct engine::EnumNames<CorvelSDK::RemoteConfigData::DATA_TYPE> {
  using T = CorvelSDK::RemoteConfigData::DATA_TYPE;
  static constexpr std::array<std::pair<T, const char*>, 3> values{{
      {T::NUMBER, "NUMBER"},
      {T::BOOLEAN, "BOOLEAN"},
      {T::STRING, "STRING"},
  }};
};
