// GET_FACEBOOK_FRIENDS: loads the social-network friends who do not play yet
// from the web API ("/getFBData", userId and token, no hash) and stores them
// as GameModel::facebookFriends for the invite grid. Only for a player
// connected to the social network; a newer load for the same game model
// closes the request of the one before, whose callback then never runs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "platform/http/HttpClient.h"

namespace online::friends {

class FacebookAccess;

class GetFacebookFriendsCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr const char* PATH = "/getFBData";
    static constexpr std::size_t MAX_REPLY_BYTES = 1024 * 1024;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void onResponse(const platform::http::HttpResponse& response);
    void store(const nlohmann::json& reply);
    static std::weak_ptr<GetFacebookFriendsCommand>& last(const frame::models::GameModel* model);

    FacebookAccess* access_ = nullptr;            // not owned
    platform::http::HttpClient* http_ = nullptr;  // not owned
    platform::http::RequestId request_ = 0;
    bool pending_ = false;
    platform::mvc::Callback callback_;
};

}  // namespace online::friends
