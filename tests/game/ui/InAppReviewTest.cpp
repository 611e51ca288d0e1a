/*
 * Sends a review request to a simulated service and checks from the captured log how each outcome
 * ends. The fixture points the store page setting at a known address and collects log lines. A
 * case then sets the network state and the two service errors, sends the request, runs a few
 * frames and looks for the result line. When online, a failed request or launch must end with the
 * store page being opened; offline there is only a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/Network.h"
#include "scene/World.h"
#include "services/ServiceConfig.h"
#include "ui/InAppReview.h"

using engine::ServiceConfig;
using Vantor::UI::InAppReview;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr const char* kPage = "https://store.example/apps/vantor";

class Review : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceConfig::Get().Reload();
    ServiceConfig::Get().Set("review.store_page", kPage);
    InAppReview::Reset();
    engine::Log::SetObserver(
        [this](engine::LogLevel, std::string_view msg) { logs.emplace_back(msg); });
  }
  void TearDown() override {
    // The observer captures this fixture, so it has to be detached before the fixture and its
    // vector are destroyed.
    engine::Log::SetObserver({});
    engine::Network::SetReachable(true);
    ServiceConfig::Get().Reload();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : logs)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::World world;
  std::vector<std::string> logs;
};

TEST_F(Review, FailuresOpenTheStorePageOnlyWhenOnline) {
  struct Case {
    const char* what;
    bool online;
    const char* requestError;
    const char* launchError;
    const char* logged;  // the failure line, or the success line
    bool link;
  } cases[] = {
      {"offline", false, "none", "none", "Lỗi khi yêu cầu Review: network_error", false},
      {"request fails", true, "internal_error", "none", "Lỗi khi yêu cầu Review: internal_error",
       true},
      {"launch fails", true, "none", "store_not_found", "Lỗi khi hiển thị Review: store_not_found",
       true},
      {"shown", true, "none", "none", "In-App Review đã hiển thị thành công!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines left from the previous case would satisfy the searches below.
    logs.clear();
    engine::Network::SetReachable(c.online);
    ServiceConfig::Get().Set("review.request_error", c.requestError);
    ServiceConfig::Get().Set("review.launch_error", c.launchError);
    InAppReview::Instance()->RequestReviewFlow();
    EXPECT_FALSE(Logged("==> In app review:")) << "the service answers on a later frame";
    // Four frames of 1/60 s give the answer about 0.067 s to arrive.
    for (int i = 0; i < 4; ++i) world.Frame(kDt);
    EXPECT_TRUE(Logged(std::string("==> In app review: ") + c.logged));
    EXPECT_EQ(Logged("OpenURL: " + std::string(kPage)), c.link);
    EXPECT_EQ(Logged("Mở trang đánh giá trên Play Store..."), c.link);
    EXPECT_EQ(Logged("Không có kết nối mạng, không thể mở Play Store."), !c.online);
  }
}

}  // namespace
