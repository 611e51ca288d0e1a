// The shipped header's coin counter paying box coins.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/CONFIG.h"
#include "foundation/Data.h"
#include "game/ui/ShippedUi.h"
#include "prefs/Prefs.h"
#include "ui/Canvas.h"
#include "ui/HeaderView.h"
#include "ui/Text.h"

using Vantor::CONFIG;
using Vantor::Data;
using Vantor::UI::HeaderView;

namespace {

// Adding a box's coins stops at INT_MAX: from INT_MAX - 2 the purse goes to the maximum instead of
// overflowing into a negative amount, and a full purse stays full. Stored amount and label are
// checked together, right after the call and without a frame in between.
TEST(Header, ABoxCoinFillsAFullPurseToTheTopAndShowsIt) {
  engine::Prefs::DeleteAll();
  engine::World world;
  testsupport::UseShippedUi(world);
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& header =
      world.Instantiate(*engine::Resources::LoadTemplate("UI/Header"), &canvas.transform());
  world.Frame(1.0 / 60);
  HeaderView* view = header.GetComponent<HeaderView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->lbMoney);

  struct Case {
    int before, after;
  } cases[] = {{0, CONFIG::MONEY_OF_BOX}, {INT_MAX - 2, INT_MAX}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    Data::SetMoney(c.before);
    view->AddMoneyBox();
    EXPECT_EQ(Data::GetMoney(), c.after) << c.before;
    EXPECT_EQ(view->lbMoney->text, std::to_string(c.after));
  }
  // The static handle outlives this world, so it is cleared here for later tests.
  HeaderView::Instance.Reset();
  engine::Prefs::DeleteAll();
}

}  // namespace
