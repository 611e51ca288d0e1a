// Vibration. Every request is traced ("vibrate" {ms}); it is felt only where the window build
// opened a haptic device, so headless runs and desktops without one just trace it.
#pragma once

namespace engine {

class Haptics {
 public:
  // Opens the first haptic device SDL finds (the window build calls this once). False when
  // there is none; vibration is then traced only.
  static bool OpenDevice();
  static void CloseDevice();
  static bool HasDevice();

  // Traces the request and, with a device, rumbles it for `ms` milliseconds.
  static void Vibrate(int ms);
};

}  // namespace engine
