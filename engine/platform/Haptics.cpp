/*
 * Holds at most one SDL haptic device for the process. While g_device is set, the haptic subsystem
 * is held too; both are released together.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "core/Log.h"
#include "core/Trace.h"

namespace engine {

namespace {
SDL_Haptic* g_device = nullptr;
}

bool Haptics::OpenDevice() {
  if (g_device) return true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(std::string("Haptics: unavailable (") + SDL_GetError() + ")");
    return false;
  }
  if (SDL_NumHaptics() > 0) g_device = SDL_HapticOpen(0);
  // A device that can't rumble is closed and treated as none, sharing the exit below that gives
  // the subsystem back.
  if (g_device && SDL_HapticRumbleInit(g_device) != 0) {
    SDL_HapticClose(g_device);
    g_device = nullptr;
  }
  if (!g_device) {
    Log::Info("Haptics: no rumble device; vibration is traced only");
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
  }
  return true;
}

void Haptics::CloseDevice() {
  // Without a device OpenDevice has already quit the subsystem, so quitting again would unbalance
  // SDL's count.
  if (!g_device) return;
  SDL_HapticClose(g_device);
  g_device = nullptr;
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::HasDevice() { return g_device != nullptr; }

void Haptics::Vibrate(int ms) {
  Trace::Emit("vibrate", {{"ms", ms}});
  if (g_device && ms > 0 && SDL_HapticRumblePlay(g_device, 1.0f, static_cast<Uint32>(ms)) != 0)
    Log::Warning(std::string("Haptics: rumble failed (") + SDL_GetError() + ")");
}

}  // namespace engine
