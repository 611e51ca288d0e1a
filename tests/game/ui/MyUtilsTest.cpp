/*
 * Pins the exact results of the UI helpers: texts for money, coins, times and rounded numbers, a
 * coin sum that stays within int, object creation with optional vectors, and the choice of a
 * render texture format. The text and sum tests are tables of inputs and expected results, while
 * the object test needs a world with a parent and a template.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "render/RenderTexture.h"
#include "scene/World.h"
#include "ui/MyUtils.h"

using engine::RenderTextureFormat;
using engine::Vec3;
using Vantor::UI::MyUtils;

namespace {

TEST(MyUtilsText, MoneyCoinTimeAndRoundFormats) {
  // The separator also groups negative values, and an empty one leaves the digits together.
  // LONG_MIN has no positive counterpart in long, so a plain negation before formatting would
  // overflow.
  struct Money {
    long value;
    const char* separator;
    const char* text;
  } money[] = {{0, ",", "0"},
               {999, ",", "999"},
               {1000, ",", "1,000"},
               {-1000, ",", "-1,000"},
               {1234567, ",", "1,234,567"},
               {-999, ",", "-999"},
               {100000, " ", "100 000"},
               {1234567, "", "1234567"},
               {LONG_MIN, ",", "-9,223,372,036,854,775,808"}};
  for (const Money& c : money)
    EXPECT_EQ(MyUtils::formatMoney(c.value, c.separator), c.text) << c.value;

  // Dots group the digits from 1000 upwards, but a negative amount stays ungrouped: -5000 gives
  // "-5000".
  struct Coin {
    int value;
    const char* text;
  } coins[] = {{0, "0"},
               {999, "999"},
               {1000, "1.000"},
               {100000, "100.000"},
               {1234567, "1.234.567"},
               {-5000, "-5000"},
               {INT_MAX, "2.147.483.647"}};
  for (const Coin& c : coins) EXPECT_EQ(MyUtils::ConvertIntergerToCoinString(c.value), c.text);

  // The fraction is cut towards zero, then one second is added: 59.2 becomes 59, then 60, shown as
  // "01:00". So -0.5 still gives "00:01", while -1 and below end at "00:00". Minutes run past 99.
  struct Time {
    float value;
    const char* text;
  } times[] = {{0.0f, "00:01"},  {-0.5f, "00:01"}, {-1.0f, "00:00"},  {-30.0f, "00:00"},
               {59.2f, "01:00"}, {58.9f, "00:59"}, {600.0f, "10:01"}, {5999.0f, "100:00"}};
  for (const Time& c : times)
    EXPECT_EQ(MyUtils::ConvertFloatToTimeString(c.value), c.text) << c.value;

  // At most two decimals, without trailing zeros: 1.999 rounds to 2.00 and shows "2". 0.125 and
  // 0.375 are exact in binary and go to the even digit, 0.12 and 0.38.
  struct Round {
    float value;
    const char* text;
  } rounds[] = {{1.234f, "1.23"}, {0.125f, "0.12"}, {0.375f, "0.38"},  {3.0f, "3"},
                {-2.5f, "-2.5"},  {1.999f, "2"},    {-0.125f, "-0.12"}};
  for (const Round& c : rounds) EXPECT_EQ(MyUtils::formatNumberRound(c.value), c.text) << c.value;
}

TEST(MyUtilsMoney, CoinSumsStopAtTheEndsOfIntInsteadOfWrapping) {
  struct Case {
    int balance, amount, sum;
  } cases[] = {
      {0, 90, 90},
      {-5, 90, 85},                 // an odd stored balance still adds up
      {INT_MAX - 90, 90, INT_MAX},  // exactly full
      {INT_MAX - 10, 90, INT_MAX},  // a win on a full purse
      {INT_MAX, 450, INT_MAX},      // the multiplied reward
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, -1, INT_MAX - 1},
      {INT_MIN, -1, INT_MIN},
      {INT_MIN + 5, -90, INT_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyUtils::SumMoney(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
}

TEST(MyUtilsObjects, CreateGoTreatsTinyVectorsAsNotGiven) {
  engine::World world;
  engine::GameObject& parent = world.CreateObject("Parent");
  engine::GameObject& templ = world.CreateObject("Template");
  // None of the template's values is a default, so a copy that kept one would show up below.
  templ.transform().SetLocalPosition({5, 5, 5});
  templ.transform().SetLocalScale({3, 3, 3});
  templ.transform().SetLocalEulerAngles({0, 0, 45});

  // A length of 1e-6 counts as not given: scale falls back to one, position and rotation to zero.
  engine::GameObject* zero =
      MyUtils::createGO(&templ, &parent.transform(), Vec3{1e-6f, 0, 0}, Vec3{}, Vec3{0, 1e-6f, 0});
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->transform().parent(), &parent.transform());
  EXPECT_EQ(zero->transform().localScale(), (Vec3{1, 1, 1})) << "not the template's scale";
  EXPECT_EQ(zero->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(zero->transform().localEulerAngles().z, 0, 1e-4);

  // 0.01 is already large enough to be used as given, and a negative scale is kept for mirroring.
  engine::GameObject* given = MyUtils::createGO(&templ, &parent.transform(), Vec3{-1, 1, 1},
                                                Vec3{0.01f, 0, 0}, Vec3{0, 90, 0});
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->transform().localScale(), (Vec3{-1, 1, 1}));
  EXPECT_EQ(given->transform().localPosition(), (Vec3{0.01f, 0, 0}));
  EXPECT_NEAR(given->transform().localEulerAngles().y, 90, 1e-3);

  EXPECT_EQ(MyUtils::createGO(nullptr, &parent.transform(), Vec3{}, Vec3{}, Vec3{}), nullptr);
}

TEST(MyUtilsObjects, RenderTextureFormatTakesTheFirstSupportedInOrder) {
  EXPECT_EQ(MyUtils::GetRenderTextureFormat(), RenderTextureFormat::ARGB32)
      << "this engine draws into 8-bit RGBA";
  EXPECT_EQ(MyUtils::GetRenderTextureFormat(
                [](RenderTextureFormat f) { return f == RenderTextureFormat::RGB565; }),
            RenderTextureFormat::RGB565);
  // With both float formats supported the half one wins, so it has to come earlier in the order.
  EXPECT_EQ(MyUtils::GetRenderTextureFormat([](RenderTextureFormat f) {
              return f == RenderTextureFormat::ARGBFloat || f == RenderTextureFormat::ARGBHalf;
            }),
            RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(MyUtils::GetRenderTextureFormat([](RenderTextureFormat) { return false; }),
            RenderTextureFormat::ARGB32)
      << "nothing supported: the engine's default";
}

}  // namespace
