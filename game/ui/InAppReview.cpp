/*
 * Asks the store for a review in two steps and falls back to the store page when either fails.
 * RequestReviewFlow starts a routine that requests a ticket, waits for the callback, launches the
 * review with that ticket and waits again. Callbacks and routine meet in a shared Answer, which
 * the routine polls through its arrived flag. Failures of both steps end in HandleError.
 */
#include "ui/InAppReview.h"

#include <memory>

#include "core/Log.h"
#include "platform/Network.h"
#include "platform/Platform.h"

namespace Vantor::UI {

namespace {

constexpr const char* kPrefix = "==> In app review: ";

// Shared with the service's callbacks, so an answer that arrives after the routine was
// stopped writes into live memory.
struct Answer {
  bool arrived = false;
  engine::ReviewErrorCode error = engine::ReviewErrorCode::None;
  engine::ReviewTicket ticket;
};

}  // namespace

void InAppReview::Describe(engine::TypeBuilder<InAppReview>& t) {
  t.Method("Init", &InAppReview::Init).Method("RequestReviewFlow", &InAppReview::RequestReviewFlow);
}

void InAppReview::Init() {
  if (!reviewManager) reviewManager = &engine::StoreReviewService::Of(world());
}

void InAppReview::RequestReviewFlow() { StartRoutine(ReviewFlow()); }

engine::Routine InAppReview::ReviewFlow() {
  // Fetches the service if Init has not been called yet; a second call changes nothing.
  Init();
  auto request = std::make_shared<Answer>();
  reviewManager->RequestReviewFlow([request](engine::ReviewErrorCode e, engine::ReviewTicket t) {
    request->arrived = true;
    request->error = e;
    request->ticket = t;
  });
  std::function<bool()> requestArrived = [request] { return request->arrived; };
  co_await engine::WaitUntil(std::move(requestArrived));
  if (request->error != engine::ReviewErrorCode::None) {
    HandleError("Lỗi khi yêu cầu Review: ", request->error);
    // Without a ticket there is nothing to launch, so the routine ends here and playReviewInfo
    // keeps its earlier value.
    co_return;
  }
  playReviewInfo = request->ticket;

  // A fresh Answer is needed: the first one already has arrived set, so waiting on it would end at
  // once.
  auto launch = std::make_shared<Answer>();
  reviewManager->LaunchReviewFlow(*playReviewInfo, [launch](engine::ReviewErrorCode e) {
    launch->arrived = true;
    launch->error = e;
  });
  std::function<bool()> launchArrived = [launch] { return launch->arrived; };
  co_await engine::WaitUntil(std::move(launchArrived));
  if (launch->error != engine::ReviewErrorCode::None) {
    HandleError("Lỗi khi hiển thị Review: ", launch->error);
  } else {
    engine::Log::Info(std::string(kPrefix) + "In-App Review đã hiển thị thành công!");
  }
}

void InAppReview::HandleError(const std::string& message, engine::ReviewErrorCode errorCode) {
  engine::Log::Warning(std::string(kPrefix) + message +
                       std::string(engine::ReviewErrorCodeName(errorCode)));
  // Tested after the failure is logged but before the page is looked up, so an offline device
  // still leaves a warning and no page is opened.
  if (!engine::Network::IsReachable()) {
    engine::Log::Info(std::string(kPrefix) + "Không có kết nối mạng, không thể mở Play Store.");
    return;
  }
  engine::Log::Info(std::string(kPrefix) + "Mở trang đánh giá trên Play Store...");
  const std::string page = engine::StoreReviewService::StorePage();
  if (page.empty()) {
    engine::Log::Warning(std::string(kPrefix) +
                         "no store page is set (service setting review.store_page)");
    return;
  }
  engine::Platform::OpenURL(page);
}

}  // namespace Vantor::UI

ENGINE_COMPONENT(Vantor::UI::InAppReview)
