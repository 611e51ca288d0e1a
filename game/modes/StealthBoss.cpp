/*
 * Registers the stealth boss, which Instance() looks up without creating one.
 */
#include "modes/StealthBoss.h"

ENGINE_COMPONENT(Vantor::Stealth::StealthBoss)
