/*
 * Holds a World's GDPR and CCPA choices and logs each one as it is set; nothing here acts on them.
 */
#include "services/PartnerNetworkPrivacy.h"

#include <memory>
#include <utility>

#include "core/Log.h"

namespace engine {

PartnerNetworkPrivacy& PartnerNetworkPrivacy::Of(World& world) {
  if (auto* s = world.GetSystem<PartnerNetworkPrivacy>()) return *s;
  return world.AddSystem(std::make_unique<PartnerNetworkPrivacy>());
}

void PartnerNetworkPrivacy::SetGdprConsent(bool consent, std::string messageVersion) {
  gdprConsent_ = consent;
  gdprMessageVersion_ = std::move(messageVersion);
  // Logs the member because the parameter has been moved from.
  Log::Info(std::string("partner network: GDPR consent ") + (consent ? "given" : "withheld") +
            " (message version " + gdprMessageVersion_ + ")");
}

void PartnerNetworkPrivacy::SetCcpaStatus(bool optedIn) {
  ccpaStatus_ = optedIn;
  // Tells a status set to false from one not yet set.
  ccpaSet_ = true;
  Log::Info(std::string("partner network: CCPA status ") + (optedIn ? "true" : "false"));
}

}  // namespace engine
