/*
 * Registers the probe component with the engine under the name UiProbe.
 */
#include "UiKit.h"

ENGINE_COMPONENT_NAMED(uitest::Probe, "UiProbe")
