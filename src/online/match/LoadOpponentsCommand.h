// Loads the identities that bots wear in virtual games ("getOpponents"
// {size}): each answer entry {id, name, locale} becomes a UserVO with
// invented saloons that always hold the current saloon. The player and,
// in lists of 50 or more, the player's friends are left out.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/match/MatchStarter.h"

namespace online::match {

class LoadOpponentsCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr std::size_t MAX_ENTRIES = 200;
    static constexpr std::size_t MAX_TEXT = 256 * 1024;
    static constexpr std::size_t FRIENDS_EXCLUDED_FROM = 50;

    void inject(const platform::mvc::Injector& injector) override;

    // "s1" up to "s" + n, n the first of five times c and three times a
    // whole number from c to 5, shuffled.
    std::vector<std::string> inventSaloons(int current) const;

protected:
    std::string command() const override { return "getOpponents"; }
    void handleResult(const nlohmann::json& reply) override;

private:
    MatchStarter starter_;
};

}  // namespace online::match
