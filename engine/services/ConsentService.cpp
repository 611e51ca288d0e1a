/*
 * Simulates consent in two steps: an update that settles whether a form is required and ads are
 * allowed, then a form that closes by itself after a set time. Both answer through
 * ServiceDispatcher. The form step relies on what the last successful update stored, so wait for
 * that answer first. Closing the form changes neither flag.
 */
#include "services/ConsentService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Log.h"
#include "services/ServiceConfig.h"
#include "services/ServiceDispatcher.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace engine {

namespace {

constexpr int kFormSortOrder = 10001;

GameObject& BuildForm(World& world) {
  // The root is kept across scene loads, so the form stays up until the timed callback destroys
  // it.
  GameObject& root = world.CreateObject("ConsentForm");
  world.DontDestroyOnLoad(root);
  auto* canvas = root.AddComponent<Canvas>();
  canvas->referenceResolution = {540, 960};
  canvas->sortOrder = kFormSortOrder;
  auto& backdrop = world.CreateObject("Backdrop", &root.transform());
  auto* rt = backdrop.AddComponent<RectTransform>();
  // Anchored corner to corner with no extra size, so the backdrop fills its parent.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  backdrop.AddComponent<Image>()->color = Color(0.93f, 0.94f, 0.96f, 1);
  auto& title = world.CreateObject("Title", &root.transform());
  title.AddComponent<RectTransform>()->sizeDelta = {480, 200};
  auto* text = title.AddComponent<Text>();
  text->text = "Privacy choices\nThis app asks for your consent to show ads.";
  text->fontSize = 26;
  text->color = Color(0.1f, 0.12f, 0.16f, 1);
  return root;
}

}  // namespace

ConsentService& ConsentService::Of(World& world) {
  if (auto* s = world.GetSystem<ConsentService>()) return *s;
  return world.AddSystem(std::make_unique<ConsentService>(world));
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequest& request, Callback done) {
  const ServiceConfig& config = ServiceConfig::Get();
  // Settings are read at the request, so a change before the answer is delivered doesn't affect
  // it.
  const bool fails = config.GetBool("consent.update_error", false);
  const bool required = config.GetBool("consent.required", false) || request.debugGeographyEea;
  const bool allowed = config.GetBool("consent.ads_allowed", true);
  Log::Info(std::string("consent: updating the consent information (") +
            std::to_string(request.testDeviceIds.size()) + " test devices)");
  ServiceDispatcher::Of(world_).Post([this, fails, required, allowed, done = std::move(done)] {
    // A failed update keeps the flags from the last successful one; before any success both are
    // false.
    if (fails) {
      Log::Info("consent: the consent information could not be updated");
      done(ConsentError{"the consent information could not be updated"});
      return;
    }
    // Both flags are stored before `done`, so the callback can go straight on to the form step.
    formRequired_ = required;
    canRequestAds_ = allowed;
    done(std::nullopt);
  });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Callback done) {
  ServiceDispatcher& dispatcher = ServiceDispatcher::Of(world_);
  // With a form already up, a second caller is answered without error and without waiting for it
  // to close.
  if (!formRequired_ || form_) {
    dispatcher.Post([done = std::move(done)] { done(std::nullopt); });
    return;
  }
  const ServiceConfig& config = ServiceConfig::Get();
  if (config.GetBool("consent.form_error", false)) {
    dispatcher.Post([done = std::move(done)] {
      Log::Info("consent: the consent form could not be loaded");
      done(ConsentError{"the consent form could not be loaded"});
    });
    return;
  }
  Log::Info("consent: showing the consent form");
  // Stored now rather than in the callback, so a repeated call can't build a second form.
  form_ = BuildForm(world_);
  const double seconds = std::max(0.0, config.GetDouble("consent.form_seconds", 1.0));
  dispatcher.Post(
      [this, done = std::move(done)] {
        // The form may already be gone when the time is up, hence the check. The handle is cleared
        // before `done`, so the callback sees no form showing.
        if (GameObject* form = form_.Get()) world_.Destroy(*form);
        form_.Reset();
        Log::Info("consent: the consent form was closed");
        done(std::nullopt);
      },
      seconds);
}

}  // namespace engine
