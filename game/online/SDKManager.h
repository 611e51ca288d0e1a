// The game's entry point to the analytics and attribution services: level events, attribution
// events, and the start-up of the attribution host, its ad-revenue module and the second
// analytics service (once, on the persistent services object).
#pragma once

#include <string>

#include "online/CV_Singleton.h"

namespace CorvelSDK {

class SDKManager : public CV_Singleton<SDKManager> {
 public:
  // Sends through NimbusManager, which queues until its service is ready.
  static void AddTrackingEvent(const std::string& log);
  // Sends to the attribution service at once, with no values.
  static void PushAFEvent(const std::string& eventName);
  static void PushAFEventAchieved(int Level);
  static void PushCompletedLevelAF(int level);
  // Nothing for levels above 100; otherwise the level padded to 3 digits ("start_level_007").
  static void PushStartLevelNimbus(int level);
  static void PushWinLevelNimbus(int level);

 protected:
  void OnCreate() override;
  void OnBegin() override;
};

}  // namespace CorvelSDK
