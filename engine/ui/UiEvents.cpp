/*
 * Forwards each request to the UiSystem of the given world. Text and editing keys go to its
 * focused input field and are dropped when there is none; Submit ends the edit, and a focused
 * field is what makes WantsTextInput true.
 */
#include "ui/UiEvents.h"

#include "ui/InputField.h"
#include "ui/UiSystem.h"

namespace engine {

bool UiEvents::Click(World& world, std::string_view objectPath, std::string& error) {
  return UiSystem::Of(world).Click(objectPath, error);
}

bool UiEvents::IsPointerOverUi(World& world) { return UiSystem::Of(world).IsPointerOverUi(); }

bool UiEvents::WantsTextInput(World& world) { return UiSystem::Of(world).focused() != nullptr; }

void UiEvents::TypeText(World& world, std::string_view utf8) {
  if (InputField* f = UiSystem::Of(world).focused()) f->TypeText(utf8);
}

void UiEvents::Backspace(World& world) {
  if (InputField* f = UiSystem::Of(world).focused()) f->Backspace();
}

void UiEvents::Submit(World& world) {
  if (InputField* f = UiSystem::Of(world).focused()) f->EndEdit();
}

}  // namespace engine
