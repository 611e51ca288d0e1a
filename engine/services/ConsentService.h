// The ad network's user-consent service stand-in: update the consent information, then load
// and show the consent form when one is required, then say whether ads may be requested.
// Answers arrive on a later frame; the "consent.*" settings of ServiceConfig pick the branch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/World.h"

namespace engine {

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  // Debug settings: a debug geography in the European Economic Area makes the form required.
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceIds;
};

struct ConsentError {
  std::string message;
};

class ConsentService : public WorldSystem {
 public:
  using Callback = std::function<void(std::optional<ConsentError>)>;

  explicit ConsentService(World& world) : world_(world) {}
  static ConsentService& Of(World& world);  // installs on first use

  void RequestConsentInfoUpdate(const ConsentRequest& request, Callback done);
  // Shows the form (full screen, taking the finger) when the last update said one is
  // required; `done` gets an error when the form could not be loaded.
  void LoadAndShowConsentFormIfRequired(Callback done);
  // Known after a successful update: the "consent.ads_allowed" setting.
  bool CanRequestAds() const { return canRequestAds_; }
  bool IsFormRequired() const { return formRequired_; }
  bool IsFormShowing() const { return static_cast<bool>(form_); }

 private:
  World& world_;
  bool formRequired_ = false;
  bool canRequestAds_ = false;
  Handle<GameObject> form_;
};

}  // namespace engine
