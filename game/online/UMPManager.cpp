/*
 * Runs the consent steps as a chain of asynchronous replies: InitUMP stores the three functions,
 * Init asks for the consent state, and OnConsentInfoUpdated shows the form if one is required. The
 * stored callback runs at the end of the chain, or early when the first request fails.
 */
#include "online/UMPManager.h"

#include "scene/World.h"

namespace CorvelSDK {

void UMPManager::Describe(engine::TypeBuilder<UMPManager>& t) {
  t.Field("_isDebug", &UMPManager::_isDebug).Field("_testDeviceIds", &UMPManager::_testDeviceIds);
}

void UMPManager::OnCreate() {
  instance = this;
  // Climbs to the topmost object, so the whole tree above this component is kept across scene
  // loads.
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  world().DontDestroyOnLoad(root->gameObject());
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
  _callback = std::move(callback);
  _pauseFunc = std::move(pauseFunc);
  _resumeFunc = std::move(resumeFunc);
  Init();
}

void UMPManager::Init() {
  engine::ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  if (_isDebug) {
    request.debugGeographyEea = true;
    request.testDeviceIds = _testDeviceIds;
  }
  // The reply may come after this component is destroyed; the handle then yields null and the
  // reply is ignored.
  engine::Handle<UMPManager> self(this);
  engine::ConsentService::Of(world()).RequestConsentInfoUpdate(
      request, [self](std::optional<engine::ConsentError> error) {
        if (UMPManager* ump = self.Get()) ump->OnConsentInfoUpdated(error);
      });
}

void UMPManager::OnConsentInfoUpdated(const std::optional<engine::ConsentError>& error) {
  if (error) {
    if (_callback) _callback();
    return;
  }
  if (_pauseFunc) _pauseFunc();
  engine::Handle<UMPManager> self(this);
  engine::ConsentService::Of(world()).LoadAndShowConsentFormIfRequired(
      [self](std::optional<engine::ConsentError> formError) {
        UMPManager* ump = self.Get();
        if (!ump) return;
        // Resumes before looking at the result, so a form error or a refusal cannot leave the game
        // paused.
        if (ump->_resumeFunc) ump->_resumeFunc();
        // Without an error and without permission to request ads, the callback is not run.
        if (formError || engine::ConsentService::Of(ump->world()).CanRequestAds()) {
          if (ump->_callback) ump->_callback();
        }
      });
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::UMPManager)
