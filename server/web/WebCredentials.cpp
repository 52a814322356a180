/*
 * Answers credential checks from the web API's tables. open() does the work that can fail: under
 * the store's lock it opens the ledger and fetches the services secret, so an object that exists
 * has both. Token checks then take the lock again and query the ledger, while services passwords
 * are recomputed from the secret kept in memory, without a query.
 */
#include "server/web/WebCredentials.h"

#include <chrono>
#include <utility>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"
#include "server/game/PlayerStore.h"
#include "server/web/WebApiServer.h"
#include "server/web/WebLedger.h"

namespace server::web {

namespace {

// What a guest sends as its token: it has none.
constexpr const char* NULL_TEXT = "null";

}  // namespace

std::unique_ptr<WebCredentials> WebCredentials::open(game::PlayerStore& players,
                                                     std::function<std::int64_t()> nowSeconds) {
    auto lock = players.lock();
    std::unique_ptr<WebLedger> ledger = WebLedger::open(players.handle());
    // A null ledger also ends as an empty secret, so the one test below covers both failures.
    std::optional<std::string> secret = ledger ? ledger->servicesSecret() : std::nullopt;
    if (!secret) {
        platform::debug::Log::error("web-api", "cannot read the web API's record of its users");
        return nullptr;
    }
    if (!nowSeconds) {
        nowSeconds = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebCredentials>(
        new WebCredentials(players, std::move(ledger), std::move(*secret), std::move(nowSeconds)));
}

WebCredentials::WebCredentials(game::PlayerStore& players, std::unique_ptr<WebLedger> ledger,
                               std::string secret, std::function<std::int64_t()> nowSeconds)
    : players_(players),
      ledger_(std::move(ledger)),
      secret_(std::move(secret)),
      nowSeconds_(std::move(nowSeconds)) {}

WebCredentials::~WebCredentials() = default;

bool WebCredentials::tokenBelongsTo(const std::string& userId, const std::string& token) const {
    if (userId.empty() || token.empty()) {
        return false;
    }
    auto lock = players_.lock();
    // The text "null" is looked up among the guests and not among the token digests, so it passes
    // just for a guest id that has not been merged.
    if (token == NULL_TEXT) {
        return ledger_->isActiveGuest(userId);
    }
    return ledger_->tokenIsCurrent(userId, token, nowSeconds_());
}

bool WebCredentials::isServicesPassword(const std::string& userId,
                                        const std::string& password) const {
    return !userId.empty() && !password.empty() &&
           common::Digest::equalConstantTime(WebApiServer::servicesPassword(userId, secret_),
                                             password);
}

}  // namespace server::web
