/*
 * Holds the edited string and pushes it to the Text and the placeholder. SetText, TypeText and
 * Backspace change the string and then go through Changed, which refreshes the display before
 * telling bindings and listeners. Focus and EndEdit keep focused_ in step with the UiSystem's
 * focused field.
 */
#include "ui/InputField.h"

#include "ui/Text.h"
#include "ui/UiSystem.h"

namespace engine {

namespace {
// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx.
size_t CountChars(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText);
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->text = text;
  if (GameObject* p = placeholder.Get())
    if (p->activeSelf() != text.empty()) p->SetActive(text.empty());
}

void InputField::Changed() {
  Show();
  // A binding may destroy this field, so the listeners run only while the handle still resolves.
  Handle<InputField> self(this);
  UiBinding::InvokeAll(onValueChanged);
  if (self) valueChanged.Invoke(text);
}

void InputField::SetText(const std::string& value) {
  std::string v = value;
  if (characterLimit > 0) {
    // Cut at a character boundary.
    size_t n = 0, i = 0;
    // Stops at the first byte of the character past the limit: with limit 2, "abc" breaks at i =
    // 2.
    for (; i < v.size(); ++i)
      if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && n++ == size_t(characterLimit)) break;
    v.resize(i);
  }
  if (v == text) return;
  text = std::move(v);
  Changed();
}

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  UiSystem::Of(world()).SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before SetFocus and the callbacks, so a nested EndEdit returns at once.
  focused_ = false;
  if (auto* ui = world().GetSystem<UiSystem>(); ui && ui->focused() == this) ui->SetFocus(nullptr);
  Handle<InputField> self(this);
  UiBinding::InvokeAll(onEndEdit);
  if (self) endEdit.Invoke(text);
}

void InputField::TypeText(std::string_view utf8) {
  if (!focused_ || utf8.empty()) return;
  std::string add(utf8);
  if (characterLimit > 0) {
    // Text already over the limit leaves no room; the comparison keeps the unsigned subtraction
    // from wrapping.
    size_t room = size_t(characterLimit) > CountChars(text) ? characterLimit - CountChars(text) : 0;
    size_t n = 0, i = 0;
    for (; i < add.size(); ++i)
      if ((static_cast<unsigned char>(add[i]) & 0xC0) != 0x80 && n++ == room) break;
    add.resize(i);
  }
  if (add.empty()) return;
  text += add;
  Changed();
}

void InputField::Backspace() {
  if (!focused_ || text.empty()) return;
  // Steps back over continuation bytes so that a multi-byte character goes as a whole.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.resize(i);
  Changed();
}

void InputField::OnClick() { Focus(); }

void InputField::OnActivate() { Show(); }

void InputField::OnDeactivate() {
  Selectable::OnDeactivate();
  EndEdit();
}

ENGINE_COMPONENT(InputField)

}  // namespace engine
