/*
 * Turns game progress into event names and passes them on by two routes: NimbusManager for level
 * starts and wins, and the attribution service for the rest. The event methods are static and use
 * no state of this object. The object itself matters for start-up: OnCreate sets the attribution
 * host and OnBegin starts the services.
 */
#include "online/SDKManager.h"

#include "online/CV_Utils.h"
#include "online/NimbusManager.h"
#include "scene/Registry.h"
#include "scene/World.h"
#include "services/AttributionService.h"
#include "services/SecondAnalyticsService.h"
#include "services/ServiceConfig.h"

namespace CorvelSDK {

namespace {

constexpr int kLastTrackedLevel = 100;

std::string Padded(int level) {
  // 7 becomes "007" and 42 becomes "042"; text of three or more characters is left as it is.
  std::string text = std::to_string(level);
  while (text.size() < 3) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

void SDKManager::AddTrackingEvent(const std::string& log) {
  // With no NimbusManager the event is dropped.
  if (NimbusManager* nimbus = NimbusManager::Instance()) nimbus->LogEvent(log);
}

void SDKManager::PushAFEvent(const std::string& eventName) {
  engine::AttributionService::SendEvent(eventName, {});
  CV_Utils::Log("af_sendEvent " + eventName, CV_Utils::LOG_INFO);
}

void SDKManager::PushAFEventAchieved(int Level) {
  // Calls the service directly because it carries a value, so it writes no log line, unlike
  // PushAFEvent.
  engine::AttributionService::SendEvent("af_achieved_level",
                                        {{"complete_level", std::to_string(Level)}});
}

void SDKManager::PushCompletedLevelAF(int level) {
  // Level 5 sends "completed_level_5", unpadded, and then "af_achieved_level" with complete_level
  // "5".
  PushAFEvent("completed_level_" + std::to_string(level));
  PushAFEventAchieved(level);
}

void SDKManager::PushStartLevelNimbus(int level) {
  if (level > kLastTrackedLevel) return;
  AddTrackingEvent("start_level_" + Padded(level));
}

void SDKManager::PushWinLevelNimbus(int level) {
  if (level > kLastTrackedLevel) return;
  AddTrackingEvent("win_level_" + Padded(level));
}

void SDKManager::OnCreate() {
  engine::AttributionService::SetHost("",
                                      engine::ServiceConfig::Get().GetString("attribution.host"));
  world().DontDestroyOnLoad(gameObject());
}

void SDKManager::OnBegin() {
  if (engine::SecondAnalyticsService::Initialize())
    CV_Utils::Log("Second analytics service initialized", CV_Utils::LOG_INFO);
  engine::AttributionService::StartAdRevenue();
  CV_Utils::Log("Attribution ad revenue module started", CV_Utils::LOG_INFO);
}

}  // namespace CorvelSDK

ENGINE_COMPONENT(CorvelSDK::SDKManager)
