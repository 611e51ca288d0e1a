// An editable line of text: a click focuses it, typed text (fed by the window) goes into it,
// submitting or pressing elsewhere ends the edit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "scene/GameObject.h"
#include "ui/Selectable.h"
#include "ui/UiBinding.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  std::string text;
  Handle<Text> textComponent;      // shows the text
  Handle<GameObject> placeholder;  // shown while the text is empty
  int characterLimit = 0;          // 0: no limit (counted in characters, not bytes)
  std::vector<UiBinding> onValueChanged;
  std::vector<UiBinding> onEndEdit;
  Event<const std::string&> valueChanged;
  Event<const std::string&> endEdit;

  static void Describe(TypeBuilder<InputField>& t);

  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }
  void Focus();
  // Ends the edit (no-op when not focused), calling the end-edit bindings.
  void EndEdit();
  // Appends UTF-8 text up to the character limit; only while focused.
  void TypeText(std::string_view utf8);
  // Removes the last character; only while focused.
  void Backspace();

  void OnClick() override;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Changed();
  void Show();
  bool focused_ = false;
};

}  // namespace engine
