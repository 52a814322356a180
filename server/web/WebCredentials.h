// The web API's record of its users as the relays and the remoting gateway
// check callers against it: the social token the web API last checked for a
// user, the guest ids it gave out, and the services passwords it hands out.
// It reads the web API's tables in the shared player store, so it needs no
// running web API, and takes the store's lock for every check.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/relay/RelayServer.h"

namespace server::game {
class PlayerStore;
}

namespace server::web {

class WebLedger;

class WebCredentials final : public relay::UserCredentials {
public:
    // Nothing (logged) when the web API's tables or its services secret
    // cannot be read or made. The store must outlive the object; nowSeconds
    // is the web API's clock.
    static std::unique_ptr<WebCredentials> open(game::PlayerStore& players,
                                                std::function<std::int64_t()> nowSeconds);
    ~WebCredentials() override;

    bool tokenBelongsTo(const std::string& userId, const std::string& token) const override;
    bool isServicesPassword(const std::string& userId, const std::string& password) const override;

private:
    WebCredentials(game::PlayerStore& players, std::unique_ptr<WebLedger> ledger,
                   std::string secret, std::function<std::int64_t()> nowSeconds);

    game::PlayerStore& players_;
    std::unique_ptr<WebLedger> ledger_;
    std::string secret_;
    std::function<std::int64_t()> nowSeconds_;
};

}  // namespace server::web
