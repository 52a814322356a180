// Base of the requests that go to the current game room rather than to the
// lobby. While there is no room (GameModel::roomId -1) nothing is sent and
// the event's continuation runs at once.
#pragma once

#include <memory>
#include <string>

#include "engine/table/AbstractDeck.h"
#include "engine/table/CardVO.h"
#include "frame/core/commands/AbstractServerCommand.h"
#include "online/relay/RoomChannel.h"

namespace online::relay {

class AbstractPvPGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr std::int32_t NO_ROOM = -1;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    // Value and suit code of each card in list order, all joined by commas;
    // "" for an empty list.
    static std::string encode(const engine::table::CardList& cards);

protected:
    // encode(), and the "err_cards_sequence" alert for an empty list.
    std::string encodeCardsSequence(const engine::table::CardList& cards) const;
    void sendMessage(platform::mvc::Event& event) override;
    // Calls the event's continuation when it has one.
    void callback() const;
    bool inRoom() const;
    std::int32_t roomId() const;
    void alert(const char* messageKey) const;

    platform::mvc::Callback _callback;
    std::shared_ptr<RoomChannel> room;
};

}  // namespace online::relay
