// The request of a column to its table: show the hint of the cards that
// would fit (a tap found no move). Plain, not bubbling.
#pragma once

#include <string>

#include "platform/mvc/Event.h"

namespace screens::game::decks {

class DeckEvent : public platform::mvc::Event {
public:
    static constexpr const char* SHOW_HINT = "showHint";

    explicit DeckEvent(std::string type)
        : Event(std::move(type), {}, {}, platform::mvc::Bubbles::No) {}
    PLATFORM_EVENT_CLASS(DeckEvent)
};

}  // namespace screens::game::decks
