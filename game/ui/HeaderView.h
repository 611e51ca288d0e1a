// The coin and level header.
#pragma once

#include "scene/Component.h"
#include "scene/Object.h"
#include "scene/Registry.h"

namespace engine {
class Text;
}

namespace Vantor::UI {

class HeaderView : public engine::Component {
 public:
  // The header enabled last.
  static inline engine::Handle<HeaderView> Instance;

  engine::Handle<engine::Text> lbMoney;
  engine::Handle<engine::Text> lbLevel;

  static void Describe(engine::TypeBuilder<HeaderView>& t);

  // Pays one box coin (CONFIG::MONEY_OF_BOX) and refreshes the money label.
  void AddMoneyBox();
  // Refreshes the money label from the store.
  void UpdateMoney();

 protected:
  void OnActivate() override;

 private:
  void UpdateLevel();
};

}  // namespace Vantor::UI
