/*
 * Passes the multiplier reported by the strip's animation events on to the result screen, and does
 * nothing while that handle is empty.
 */
#include "ui/MultiView.h"

#include "ui/ResultScreen.h"

namespace Vantor::UI {

void MultiView::Describe(engine::TypeBuilder<MultiView>& t) {
  t.Field("resultScreen", &MultiView::resultScreen)
      .Method("OnChangeMulti", &MultiView::OnChangeMulti);
}

void MultiView::OnChangeMulti(int multi) {
  if (ResultScreen* screen = resultScreen.Get()) screen->SetMulti(multi);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::MultiView)
