// The web-call catalogue as the player-record flow's share posts and its
// rating prompt: a share names the level or the saloon index as the
// catalogue takes it, and a rating asks for the platform's prompt and keeps
// the flag that the player has rated.
#pragma once

#include <optional>
#include <string>

#include "online/data/RatingPrompt.h"
#include "online/data/SocialShare.h"

namespace services::web {
class CallsMap;
}
namespace frame::storage {
class StorageManager;
}

namespace app {

class WebShare final : public online::data::SocialShare, public online::data::RatingPrompt {
public:
    // The catalogue and the local store must outlive the share.
    WebShare(services::web::CallsMap& calls, frame::storage::StorageManager& storage)
        : calls_(calls), storage_(storage) {}
    void shareReachLevel(const std::string& level) override;
    void shareUnlockCity(const std::string& saloonIndex) override;
    void rateGame() override;

private:
    // A text that is no small whole number was not made by the record flow.
    static std::optional<int> number(const std::string& text);

    services::web::CallsMap& calls_;
    frame::storage::StorageManager& storage_;
};

}  // namespace app
