/*
 * Registers the stealth guard, which builds on EnemyController and its fields.
 */
#include "modes/StealthEnemy.h"

ENGINE_COMPONENT(Vantor::Stealth::StealthEnemy)
