// Local stand-in for the second analytics service, which the game only starts.
#pragma once

namespace engine {

class SecondAnalyticsService {
 public:
  SecondAnalyticsService() = delete;

  // Starts with the app key of setting "analytics2.app_key"; false when it is missing, said once
  // per run at info level naming the setting. The key itself is never logged or traced.
  static bool Initialize();
  static bool initialized();
  static void Reset();
};

}  // namespace engine
