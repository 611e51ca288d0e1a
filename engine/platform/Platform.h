// What the game asks of the device it runs on: which platform it is, opening a web link and
// the device's settings screens. Headless runs never launch other programs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class PlatformId { Desktop, Android, IOS };
enum class SettingsScreen { Wifi };

class Platform {
 public:
  // The platform this build targets.
  static PlatformId Id();
  // "desktop", "android" or "ios".
  static std::string_view Name(PlatformId id);

  // Off by default; the window build turns it on. Off, links are logged but not opened.
  static void SetExternalActionsAllowed(bool allowed);
  static bool ExternalActionsAllowed();

  // Empty for an http or https link with a host and no spaces or control characters, else
  // what is wrong with it.
  static std::string CheckURL(std::string_view url);
  // Logs the link (an info line) and opens it in the browser when external actions are
  // allowed. A link that fails CheckURL is refused with an error line; returns false then.
  static bool OpenURL(std::string_view url);

  // Opens one of the device's settings screens where the platform has one; otherwise logs
  // that there is none.
  static void OpenSettingsScreen(SettingsScreen which);
};

}  // namespace engine
