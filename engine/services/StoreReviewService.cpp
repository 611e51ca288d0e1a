/*
 * Plays both halves of a review exchange, with one ticket open at a time. The outcome and the
 * ticket state are settled during the call itself; only the trace entry and the caller's callback
 * wait for ServiceDispatcher. A successful request opens a ticket, and a launch spends it. Error
 * codes come from settings by name, through the same table that names them in the trace.
 */
#include "services/StoreReviewService.h"

#include <array>
#include <memory>
#include <utility>

#include "core/Log.h"
#include "core/TextForm.h"
#include "core/Trace.h"
#include "platform/Network.h"
#include "services/ServiceConfig.h"
#include "services/ServiceDispatcher.h"

namespace engine {

namespace {

// Used in both directions, by ReviewErrorCodeName and ParseReviewErrorCode. A new error code needs
// a row here and a larger array size; a code without a row is reported as "none".
constexpr std::array<std::pair<ReviewErrorCode, std::string_view>, 5> kNames{{
    {ReviewErrorCode::None, "none"},
    {ReviewErrorCode::NetworkError, "network_error"},
    {ReviewErrorCode::StoreNotFound, "store_not_found"},
    {ReviewErrorCode::InvalidRequest, "invalid_request"},
    {ReviewErrorCode::InternalError, "internal_error"},
}};

// The error a setting asks for; an unknown name is reported and answers without error.
ReviewErrorCode ConfiguredError(std::string_view setting) {
  const std::string value = ServiceConfig::Get().GetString(setting, "none");
  ReviewErrorCode code = ReviewErrorCode::None;
  if (ParseReviewErrorCode(value, code)) return code;
  Log::Error("service setting \"" + std::string(setting) + "\": \"" + value +
             "\" is not an error code (none, network_error, store_not_found, invalid_request, "
             "internal_error); using none");
  return ReviewErrorCode::None;
}

void TraceOp(const char* op, ReviewErrorCode error) {
  if (Trace::Enabled())
    Trace::Emit(
        "service",
        {{"service", "review"}, {"op", op}, {"error", std::string(ReviewErrorCodeName(error))}});
}

}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "none";
}

// `out` is written only on a match, so it keeps its earlier value when the result is false.
bool ParseReviewErrorCode(std::string_view name, ReviewErrorCode& out) {
  const std::string lower = ToLowerInvariant(name);
  for (const auto& [c, n] : kNames) {
    if (lower == n) {
      out = c;
      return true;
    }
  }
  return false;
}

StoreReviewService& StoreReviewService::Of(World& world) {
  if (auto* s = world.GetSystem<StoreReviewService>()) return *s;
  return world.AddSystem(std::make_unique<StoreReviewService>(world));
}

// Without network the setting is not consulted. `done` must be callable, as it is invoked
// unchecked.
void StoreReviewService::RequestReviewFlow(TicketCallback done) {
  ReviewErrorCode error = Network::IsReachable() ? ConfiguredError("review.request_error")
                                                 : ReviewErrorCode::NetworkError;
  ReviewTicket ticket;
  // A failed request hands back id 0 and leaves an earlier open ticket usable. A successful one
  // replaces it: after tickets 1 and 2, launching 1 gives InvalidRequest while 2 stays open.
  if (error == ReviewErrorCode::None) {
    ticket.id = nextTicket_++;
    openTicket_ = ticket.id;
  }
  ServiceDispatcher::Of(world_).Post([error, ticket, done = std::move(done)] {
    TraceOp("request", error);
    done(error, ticket);
  });
}

void StoreReviewService::LaunchReviewFlow(const ReviewTicket& ticket, LaunchCallback done) {
  ReviewErrorCode error = ReviewErrorCode::InvalidRequest;
  // Zero means no ticket on both sides, so it is tested separately; otherwise an empty ticket
  // would match when nothing is open.
  if (ticket.id != 0 && ticket.id == openTicket_) {
    // The ticket is spent before the configured error is looked up, so a launch that fails by
    // setting still needs a new request before the next try.
    openTicket_ = 0;
    error = ConfiguredError("review.launch_error");
  }
  if (error == ReviewErrorCode::None) Log::Info("store review: showing the review card");
  ServiceDispatcher::Of(world_).Post([error, done = std::move(done)] {
    TraceOp("launch", error);
    done(error);
  });
}

std::string StoreReviewService::StorePage() {
  return ServiceConfig::Get().GetString("review.store_page", "");
}

}  // namespace engine
