/*
 * Writes the score once, at the start, as green text with a plus sign: 5 reads +5.
 */
#include "modes/xmas/CandyView.h"

#include <string>

#include "modes/xmas/XmasLabel.h"
#include "ui/Text.h"

void CandyView::Describe(engine::TypeBuilder<CandyView>& t) {
  t.Field("lbScore", &CandyView::lbScore).Field("score", &CandyView::score);
}

void CandyView::OnBegin() {
  XmasLabel::Show(lbScore, "+" + std::to_string(score));
  XmasLabel::Paint(lbScore, {0, 1, 0, 1});
}

ENGINE_COMPONENT(CandyView)
