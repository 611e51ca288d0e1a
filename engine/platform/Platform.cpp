/*
 * Names the platform chosen at compile time and handles requests to leave the program. A link must
 * pass CheckURL, then the external actions switch, before SDL gets it; the switch starts off, so
 * links are only logged until it is turned on.
 */
#include "platform/Platform.h"

#include <SDL.h>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "core/Log.h"

namespace engine {

namespace {
bool g_externalActions = false;

// Changes ASCII letters only, so the result doesn't depend on the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view ScreenName(SettingsScreen which) {
  switch (which) {
    case SettingsScreen::Wifi:
      return "Wi-Fi";
  }
  return "unknown";
}
}  // namespace

PlatformId Platform::Id() {
#if defined(__ANDROID__)
  return PlatformId::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return PlatformId::IOS;
#else
  return PlatformId::Desktop;
#endif
}

std::string_view Platform::Name(PlatformId id) {
  switch (id) {
    case PlatformId::Desktop:
      return "desktop";
    case PlatformId::Android:
      return "android";
    case PlatformId::IOS:
      return "ios";
  }
  return "desktop";
}

void Platform::SetExternalActionsAllowed(bool allowed) { g_externalActions = allowed; }
bool Platform::ExternalActionsAllowed() { return g_externalActions; }

// Returns why the link is refused, or an empty string when it passes.
std::string Platform::CheckURL(std::string_view url) {
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return "it contains a space or control character";
  const auto colon = url.find(':');
  // A link without a colon gets an empty scheme and is refused next, so colon + 1 below never
  // starts from npos.
  const std::string scheme = Lower(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  if (scheme != "http" && scheme != "https") return "only http and https links are opened";
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "'//' must follow the scheme";
  // The authority ends at the first slash, question mark or hash; with none, substr clamps the
  // count to the end.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  // Whatever precedes the last @ is user data, not host: "u@h:80" leaves "h:80". A host part
  // starting with a colon is only a port.
  const auto at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host.front() == ':') return "it names no host";
  return {};
}

// False only means that the check refused the link. With external actions off, or when SDL fails,
// the result is still true, and the log tells the cases apart.
bool Platform::OpenURL(std::string_view url) {
  if (std::string why = CheckURL(url); !why.empty()) {
    Log::Error("OpenURL: refused '" + std::string(url) + "': " + why);
    return false;
  }
  if (!g_externalActions) {
    Log::Info("OpenURL: " + std::string(url) + " (not opened: external actions are off)");
    return true;
  }
  Log::Info("OpenURL: " + std::string(url));
  if (SDL_OpenURL(std::string(url).c_str()) != 0)
    Log::Error("OpenURL: could not open '" + std::string(url) + "': " + SDL_GetError());
  return true;
}

void Platform::OpenSettingsScreen(SettingsScreen which) {
  Log::Info("OpenSettingsScreen: no " + std::string(ScreenName(which)) +
            " settings screen to open on " + std::string(Name(Id())));
}

}  // namespace engine
