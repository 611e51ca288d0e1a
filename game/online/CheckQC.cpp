/*
 * Runs once, on the component's first tick: it seeds the ads flag, then subscribes to the remote
 * configuration's report. That report, whether failure or success, leads to the consent step,
 * whose first callback starts the mediation manager.
 */
#include "online/CheckQC.h"

#include <string>

#include "foundation/CONFIG.h"
#include "online/CV_Utils.h"
#include "online/MediationManager.h"
#include "online/NimbusManager.h"
#include "online/UMPManager.h"
#include "prefs/Prefs.h"
#include "scene/World.h"

namespace CorvelSDK {

void CheckQC::Describe(engine::TypeBuilder<CheckQC>& t) {
  t.Field("_isEnableQC", &CheckQC::_isEnableQC);
}

void CheckQC::OnTick() {
  if (isCheckStarted) return;
  isCheckStarted = true;
  StartCheck();
}

void CheckQC::StartCheck() {
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  world().DontDestroyOnLoad(root->gameObject());
  instance = this;
  CV_Utils::Log("AOA start", CV_Utils::LOG_INFO);
  // The second preference marks the seeding as done, so later runs keep whatever the ads flag
  // holds by then. With _isEnableQC true, the first run stores 1 and the next one skips this
  // block.
  if (engine::Prefs::GetInt(Vantor::CONFIG::KEY_REMOTE_CHECK_QC) != 1) {
    engine::Prefs::SetInt(MediationManager::kAdsEnabledFlag, CV_Utils::BoolToInt(_isEnableQC));
    engine::Prefs::SetInt(Vantor::CONFIG::KEY_REMOTE_CHECK_QC, 1);
  }
  _subscription = NimbusManager::OnRemoteConfigFetched.Add(
      [this](int isSuccess) { OnRemoteConfigFetched(isSuccess); });
}

void CheckQC::OnRemoteConfigFetched(int isSuccess) {
  // Makes the reaction one-time: a failed first fetch reports 1 and a later report of 2 may
  // follow, which must not start consent again.
  if (_subscription) NimbusManager::OnRemoteConfigFetched.Remove(_subscription);
  _subscription = 0;
  CV_Utils::Log("Check QC Receive nimbus result " + std::to_string(isSuccess), CV_Utils::LOG_INFO);
  CheckQCState();
}

void CheckQC::CheckQCState() {
  CV_Utils::Log("===>AOA start ump", CV_Utils::LOG_INFO);
  UMPManager* ump = UMPManager::Instance();
  if (!ump) {
    CV_Utils::Log("no UMPManager in the scene; ads stay off this run", CV_Utils::LOG_WARNING);
    return;
  }
  ump->InitUMP(
      [] {
        if (MediationManager* manager = MediationManager::Instance()) manager->Init();
      },
      [] { engine::World::Current().SetTimeScale(0); },
      [] { engine::World::Current().SetTimeScale(1); });
}

// The handler captures this, so it must not outlive the component; zero means it was already
// removed.
void CheckQC::OnDestroyed() {
  if (_subscription) NimbusManager::OnRemoteConfigFetched.Remove(_subscription);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::CheckQC)
