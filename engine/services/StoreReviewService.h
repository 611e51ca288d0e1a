// The store's in-app review stand-in: ask for a review ticket, then launch the review flow with
// it. Each answer arrives on a later frame through ServiceDispatcher and may carry an error
// code, chosen by the "review.*" settings of ServiceConfig; without network the ticket request
// fails. The address of the game's store page is a setting too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "scene/World.h"

namespace engine {

enum class ReviewErrorCode { None, NetworkError, StoreNotFound, InvalidRequest, InternalError };
// "none", "network_error", "store_not_found", "invalid_request", "internal_error".
std::string_view ReviewErrorCodeName(ReviewErrorCode code);
// Any letter case; false for a name that is not one of the above.
bool ParseReviewErrorCode(std::string_view name, ReviewErrorCode& out);

// What a successful request hands back; a launch needs one this service handed out.
struct ReviewTicket {
  uint64_t id = 0;
};

class StoreReviewService : public WorldSystem {
 public:
  using TicketCallback = std::function<void(ReviewErrorCode, ReviewTicket)>;
  using LaunchCallback = std::function<void(ReviewErrorCode)>;

  explicit StoreReviewService(World& world) : world_(world) {}
  static StoreReviewService& Of(World& world);  // installs on first use

  void RequestReviewFlow(TicketCallback done);
  // A ticket this service never handed out, or one already used, fails with InvalidRequest.
  void LaunchReviewFlow(const ReviewTicket& ticket, LaunchCallback done);

  // The https address of the game's page on the store ("review.store_page"); empty when unset.
  static std::string StorePage();

 private:
  World& world_;
  uint64_t nextTicket_ = 1;
  uint64_t openTicket_ = 0;
};

}  // namespace engine
