/*
 * Lists the record's fields by their JSON keys; CV_RemoteConfig's loader requires every one listed
 * here.
 */
#include "online/RemoteConfigData.h"

namespace CorvelSDK {

void RemoteConfigData::Describe(engine::RecordBuilder<RemoteConfigData>& r) {
  r.Add("VariableName", &RemoteConfigData::VariableName)
      .Add("Type", &RemoteConfigData::Type)
      .Add("DefaultValue", &RemoteConfigData::DefaultValue);
}

}  // namespace CorvelSDK
