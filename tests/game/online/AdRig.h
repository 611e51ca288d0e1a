// One launch of the game's ad services for tests: a world whose persistent services object
// carries the remote configuration manager, the mediation manager with its rewarded unit, the
// start-up check and the consent manager, with the logs and the `ad`/`analytics` trace kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Trace.h"
#include "foundation/CONFIG.h"
#include "online/CV_Utils.h"
#include "online/CheckQC.h"
#include "online/MediationManager.h"
#include "online/NimbusManager.h"
#include "online/Rewarded.h"
#include "online/UMPManager.h"
#include "platform/Network.h"
#include "prefs/Prefs.h"
#include "scene/Input.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/AdMediation.h"
#include "services/ServiceConfig.h"
#include "ui/UiSystem.h"

namespace adtest {

constexpr double kFrame = 1.0 / 60;

class AdRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
    engine::Resources::ClearCache();
    engine::Input::Reset();
    engine::Input::SetScreenSize(540, 960);
    // The remote configuration never answers by itself; tests raise its report.
    engine::Network::SetReachable(false);
    engine::Log::SetObserver(
        [this](engine::LogLevel, std::string_view msg) { logs.emplace_back(msg); });
    engine::Trace::SetWriter([this](std::string_view ev, const nlohmann::json& fields) {
      if (ev == "ad") trace.push_back("ad " + fields["what"].get<std::string>());
      if (ev == "analytics") trace.push_back(fields["name"].get<std::string>());
    });
    Relaunch();
  }
  void TearDown() override {
    Shutdown();
    engine::Trace::SetWriter({});
    engine::Log::SetObserver({});
    engine::ServiceConfig::Get().Reload();
    engine::Network::SetReachable(true);
    engine::Prefs::DeleteAll();
    Vantor::CONFIG::IS_HACK_ADS = false;
  }

  void Shutdown() {
    if (world) CorvelSDK::MediationManager::ToggleIsShowingAds(false);
    world.reset();
  }

  // A new run of the app: fresh world and settings, the stored preferences kept.
  void Relaunch(bool enableQC = true) {
    Shutdown();
    engine::ServiceConfig::Get().Reload();
    engine::ServiceConfig::Get().Set("ads.load_seconds", "0");
    engine::ServiceConfig::Get().Set("ads.video_seconds", "2");
    CorvelSDK::NimbusManager::ClearQuitFlag();
    CorvelSDK::MediationManager::ClearQuitFlag();
    CorvelSDK::Rewarded::Reset();
    logs.clear();
    trace.clear();
    world = std::make_unique<engine::World>();
    engine::UiSystem::Of(*world);
    auto& services = world->CreateObject("services");
    // Inactive while being filled, as a loaded scene object is: the manager finds its
    // rewarded unit when it is created.
    services.SetActive(false);
    services.AddComponent<CorvelSDK::NimbusManager>();
    mediation = services.AddComponent<CorvelSDK::MediationManager>();
    mediation->SDK_KEY = "test-sdk-key";
    mediation->REWARDED_ANDROID_ID = "rewarded-android";
    mediation->REWARDED_IOS_ID = "rewarded-ios";
    rewarded = services.AddComponent<CorvelSDK::Rewarded>();
    services.AddComponent<CorvelSDK::CheckQC>()->_isEnableQC = enableQC;
    services.AddComponent<CorvelSDK::UMPManager>();
    services.SetActive(true);
  }

  // The first frame (the check begins), then the remote configuration's report.
  void Boot() {
    world->Frame(kFrame);
    CorvelSDK::NimbusManager::OnRemoteConfigFetched.Invoke(2);
  }
  // Boot, consent without a form, the mediation service and the first load.
  void StartAds() {
    Boot();
    Run(0.5);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world->Frame(kFrame);
  }
  // How many services-layer log lines read exactly `message`.
  int Count(const std::string& message) const {
    const std::string line = std::string(CorvelSDK::CV_Utils::PREFIX) + message;
    int n = 0;
    for (const std::string& l : logs) n += l == line;
    return n;
  }

  std::unique_ptr<engine::World> world;
  CorvelSDK::MediationManager* mediation = nullptr;
  CorvelSDK::Rewarded* rewarded = nullptr;
  std::vector<std::string> logs;
  std::vector<std::string> trace;
};

}  // namespace adtest
