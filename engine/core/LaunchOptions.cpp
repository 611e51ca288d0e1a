/*
 * Holds the one shared LaunchOptions, built with defaults on first use.
 */
#include "core/LaunchOptions.h"

namespace engine {

LaunchOptions& LaunchOptions::Get() {
  static LaunchOptions options;
  return options;
}

}  // namespace engine
