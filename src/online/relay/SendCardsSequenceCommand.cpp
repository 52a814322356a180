#include "online/relay/SendCardsSequenceCommand.h"

namespace online::relay {

nlohmann::json SendCardsSequenceCommand::getParams(platform::mvc::Event& event) {
    const auto* cards = event.dataAs<engine::table::CardList>();
    return {{"cards", encodeCardsSequence(cards != nullptr ? *cards : engine::table::CardList{})}};
}

void SendCardsSequenceCommand::handleResult(const nlohmann::json&) {
    callback();
}

}  // namespace online::relay
