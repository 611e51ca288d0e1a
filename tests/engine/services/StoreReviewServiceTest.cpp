/*
 * Runs the store review flow, a request that hands back a ticket and a launch that spends it, and
 * checks the error names each step answers with. Settings and network reachability choose the
 * outcome. Answers come on later frames, so a helper starts the chain, steps the world and returns
 * the answers in order of arrival. A ticket is good for one launch, which the helper shows by
 * using it twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/Network.h"
#include "scene/World.h"
#include "services/ServiceConfig.h"
#include "services/StoreReviewService.h"

using engine::ReviewErrorCode;
using engine::ReviewTicket;
using engine::ServiceConfig;
using engine::StoreReviewService;

namespace {

constexpr double kDt = 1.0 / 60;

class StoreReview : public ::testing::Test {
 protected:
  void SetUp() override { ServiceConfig::Get().Reload(); }
  void TearDown() override {
    // The observer may point at a test's locals, so it is removed here, before later code can log
    // to it.
    engine::Log::SetObserver({});
    engine::Network::SetReachable(true);
    ServiceConfig::Get().Reload();
  }
  // The request's answer, then the launch's with the ticket it handed back; "" until each
  // arrives.
  std::vector<std::string> RequestThenLaunch() {
    // The callbacks hold this local by reference, so the whole chain has to finish within the
    // three frames below.
    std::vector<std::string> answers;
    auto& review = StoreReviewService::Of(world);
    review.RequestReviewFlow([&](ReviewErrorCode e, ReviewTicket ticket) {
      answers.emplace_back(engine::ReviewErrorCodeName(e));
      // A failed request ends the chain, so its list has a single entry.
      if (e != ReviewErrorCode::None) return;
      review.LaunchReviewFlow(
          ticket, [&](ReviewErrorCode l) { answers.emplace_back(engine::ReviewErrorCodeName(l)); });
      // The first launch spends the ticket even when it answers with an error, so this one gets
      // invalid_request in either case.
      review.LaunchReviewFlow(ticket, [&](ReviewErrorCode again) {
        answers.push_back(std::string("again:") + std::string(engine::ReviewErrorCodeName(again)));
      });
    });
    EXPECT_TRUE(answers.empty()) << "never answered inside the call";
    for (int i = 0; i < 3; ++i) world.Frame(kDt);
    return answers;
  }

  engine::World world;
};

TEST_F(StoreReview, SettingsAndTheNetworkPickTheAnswers) {
  struct Case {
    bool online;
    const char* request;
    const char* launch;
    // Shows the order of precedence: being offline gives network_error although both settings say
    // "none". Upper case in a setting is accepted, while answers are in lower case.
    std::vector<std::string> answers;
  } cases[] = {
      {true, "none", "none", {"none", "none", "again:invalid_request"}},
      {true, "STORE_NOT_FOUND", "none", {"store_not_found"}},
      {true, "none", "internal_error", {"none", "internal_error", "again:invalid_request"}},
      {false, "none", "none", {"network_error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + "/" + c.launch + (c.online ? "" : " offline"));
    engine::Network::SetReachable(c.online);
    // Both settings are written in every pass, so no value is left over from the row before.
    ServiceConfig::Get().Set("review.request_error", c.request);
    ServiceConfig::Get().Set("review.launch_error", c.launch);
    EXPECT_EQ(RequestThenLaunch(), c.answers);
  }
}

TEST_F(StoreReview, AnUnknownErrorNameIsReportedAndAnswersWithoutError) {
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view msg) {
    if (level == engine::LogLevel::Error) errors.emplace_back(msg);
  });
  ServiceConfig::Get().Set("review.request_error", "boom");
  EXPECT_EQ(RequestThenLaunch(),
            (std::vector<std::string>{"none", "none", "again:invalid_request"}));
  // Just the request setting holds an unknown name, so there is one error, and the flow goes on as
  // if it were "none".
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("review.request_error"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("boom"), std::string::npos) << errors[0];
  EXPECT_EQ(StoreReviewService::StorePage(), "") << "no store page unless one is set";
}

}  // namespace
