// The store's in-app review: asks the store-review service for a ticket and launches the
// review with it; when either step fails, the game's store page is opened instead (online).
#pragma once

#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "scene/Registry.h"
#include "scene/Routine.h"
#include "services/StoreReviewService.h"

namespace Vantor::UI {

class InAppReview : public Singleton<InAppReview> {
 public:
  // The service's client, made on first use.
  engine::StoreReviewService* reviewManager = nullptr;
  // The ticket of the last successful request.
  std::optional<engine::ReviewTicket> playReviewInfo;

  static void Describe(engine::TypeBuilder<InAppReview>& t);

  void Init();
  // Runs the request and the launch as a step routine; answers come on later frames.
  void RequestReviewFlow();
  // Logs the failure, then opens the store page unless there is no network.
  void HandleError(const std::string& message, engine::ReviewErrorCode errorCode);

 private:
  engine::Routine ReviewFlow();
};

}  // namespace Vantor::UI
