// What the live connection command does with administrator messages: the
// text "Restarting..." disconnects (the loss is then handled like any other);
// the first other text of the run raises an alert titled "admin_message_title"
// whose message is the text as a localisation key. Later texts show nothing.
#pragma once

#include <functional>

#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"

namespace online::server {
class Server;
}

namespace online::commands {

class AdminMessageHandler {
public:
    static constexpr const char* RESTARTING = "Restarting...";

    // The run's flag (the game model's floodingWarning): read, then set once an alert was shown.
    struct WarningFlag {
        std::function<bool()> isSet;
        std::function<void()> set;
    };

    AdminMessageHandler(server::Server& server, platform::mvc::EventDispatcher& core,
                        WarningFlag floodingWarning);

private:
    void onAdminMessage(const std::string& text);

    server::Server& server_;
    platform::mvc::EventDispatcher& core_;
    WarningFlag floodingWarning_;
    platform::bind::Subscription subscription_;
};

}  // namespace online::commands
