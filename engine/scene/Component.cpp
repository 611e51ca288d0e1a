/*
 * Gives components their default callbacks, their access to the owner and world, and their routine
 * controls. The default callbacks do no work except record that they ran, one bit per kind.
 * Routines are held by the world, with the component passed along as their owner.
 */
#include "scene/Component.h"

#include "scene/Registry.h"
#include "scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

// Needs an owner, as do transform and StopAllRoutines; there is no null check.
World& Component::world() const { return owner_->world(); }

// The type's behaviour never changes, so one empty call says all later ones are empty too.
void Component::OnTick() { emptyEntries_ |= kEmptyTick; }
// An override that calls this base version sets the bit too, and so gets marked as empty despite
// its own work.
void Component::OnPhysicsTick() { emptyEntries_ |= kEmptyPhysicsTick; }
void Component::OnLateTick() { emptyEntries_ |= kEmptyLateTick; }
void Component::OnCollisionBegin(const Collision&) { emptyEntries_ |= kEmptyCollisionBegin; }
void Component::OnCollisionStay(const Collision&) { emptyEntries_ |= kEmptyCollisionStay; }
void Component::OnCollisionEnd(const Collision&) { emptyEntries_ |= kEmptyCollisionEnd; }
void Component::OnTriggerBegin(Collider&) { emptyEntries_ |= kEmptyTriggerBegin; }
void Component::OnTriggerStay(Collider&) { emptyEntries_ |= kEmptyTriggerStay; }
void Component::OnTriggerEnd(Collider&) { emptyEntries_ |= kEmptyTriggerEnd; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Runs after the flag changes, so the world sees the new state. Without an owner only the flag
  // is stored.
  if (owner_) owner_->world().ComponentEnabledChanged(*this);
}

const std::string& Component::TypeName() const {
  static const std::string none;
  return type_ ? type_->name : none;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Tests the owner first, as the other checks go through it. The component's own enabled flag is
  // not consulted here.
  if (!owner_ || !owner_->IsInScene() || !owner_->activeInHierarchy()) {
    // As a player would expect from a switched-off object: nothing runs.
    Log::Warning("StartRoutine: '" + (owner_ ? owner_->name : std::string("?")) +
                 "' is not active; the routine is not started");
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle.id() != 0) world().routines().Stop(handle.id());
  // Clears the caller's handle, so it no longer refers to the stopped routine.
  handle = {};
}

void Component::StopAllRoutines() { world().routines().StopAllOf(*this); }

}  // namespace engine
