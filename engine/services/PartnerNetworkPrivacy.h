// The mediated partner network's privacy settings stand-in: GDPR consent with its message
// version, and the CCPA status, kept as the game sets them.
#pragma once

#include <string>

#include "scene/World.h"

namespace engine {

class PartnerNetworkPrivacy : public WorldSystem {
 public:
  static PartnerNetworkPrivacy& Of(World& world);  // installs on first use

  void SetGdprConsent(bool consent, std::string messageVersion);
  void SetCcpaStatus(bool optedIn);

  bool gdprConsent() const { return gdprConsent_; }
  const std::string& gdprMessageVersion() const { return gdprMessageVersion_; }
  bool ccpaStatus() const { return ccpaStatus_; }
  bool ccpaSet() const { return ccpaSet_; }

 private:
  bool gdprConsent_ = false;
  std::string gdprMessageVersion_;
  bool ccpaStatus_ = false;
  bool ccpaSet_ = false;
};

}  // namespace engine
