/*
 * Resolves a key to its definition through NimbusManager, then reads the preference stored under
 * that definition's variable name, falling back to the default. NimbusManager writes the same
 * preferences after a fetch, so both sides must keep numbers and booleans as ints and strings as
 * text. A missing manager and an unknown key end alike, in a logged warning.
 */
#include "online/CV_Data.h"

#include "core/TextForm.h"
#include "online/CV_Utils.h"
#include "online/NimbusManager.h"
#include "online/RemoteConfigData.h"
#include "prefs/Prefs.h"

namespace CorvelSDK {

namespace {

const RemoteConfigData* Definition(const std::string& key) {
  NimbusManager* manager = NimbusManager::Instance();
  const RemoteConfigData* found = manager ? manager->GetRemoteConfigData(key) : nullptr;
  if (!found)
    CV_Utils::Log("Fetching Remote Config Data Key " + key + " not found!", CV_Utils::LOG_WARNING);
  return found;
}

}  // namespace

int CV_Data::GetIntData(const std::string& key) {
  const RemoteConfigData* d = Definition(key);
  if (!d) return 0;
  int def = 0;
  engine::ParseInt(d->DefaultValue, def);  // the asset loader guarantees it parses
  return engine::Prefs::GetInt(d->VariableName, def);
}

bool CV_Data::GetBoolData(const std::string& key) {
  const RemoteConfigData* d = Definition(key);
  if (!d) return false;
  // The default has to become an int because booleans are stored as ints: "True" gives 1, while a
  // stored 2 reads as false.
  const int def = CV_Utils::StringToBool(d->DefaultValue) ? 1 : 0;
  return engine::Prefs::GetInt(d->VariableName, def) == 1;
}

std::optional<std::string> CV_Data::GetStringData(const std::string& key) {
  const RemoteConfigData* d = Definition(key);
  if (!d) return std::nullopt;
  return engine::Prefs::GetString(d->VariableName, d->DefaultValue);
}

}  // namespace CorvelSDK
