/*
 * Turns the loosely typed data of an event into a deck, a reset record or a flag. Data of an
 * unknown shape does not fail: it gives a null deck, a default record or false.
 */
#include "engine/commands/EventData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/table/FoundationDeck.h"
#include "engine/table/HiddenCardsDeck.h"
#include "engine/table/TableDeck.h"
#include "engine/table/WasteDeck.h"

namespace engine::commands {

// std::any_cast matches the stored type exactly and knows nothing of base classes, so each deck
// pointer type has to be tried by itself. A new deck type needs its own line here.
table::DeckPtr EventData::deck(const std::any& data) {
    if (const auto* d = std::any_cast<table::DeckPtr>(&data))
        return *d;
    if (const auto* d = std::any_cast<table::TableDeckPtr>(&data))
        return *d;
    if (const auto* d = std::any_cast<table::WasteDeckPtr>(&data))
        return *d;
    if (const auto* d = std::any_cast<table::FoundationDeckPtr>(&data))
        return *d;
    if (const auto* d = std::any_cast<table::HiddenCardsDeckPtr>(&data))
        return *d;
    return nullptr;
}

frame::core::events::ResetGameData EventData::reset(const std::any& data) {
    if (const auto* record = std::any_cast<frame::core::events::ResetGameData>(&data)) {
        return *record;
    }
    frame::core::events::ResetGameData result;
    const auto* json = std::any_cast<nlohmann::json>(&data);
    if (json == nullptr || !json->is_object()) {
        return result;
    }
    if (auto it = json->find("sequence"); it != json->end() && it->is_number()) {
        // The seed is unsigned 32-bit: reduce any number into that range.
        const double value = std::trunc(it->get<double>());
        // Infinity and NaN have no remainder to convert, so they leave the default sequence.
        if (std::isfinite(value)) {
            double m = std::fmod(value, 4294967296.0);
            // fmod keeps the sign of its input: -1.5 is cut to -1 and becomes 4294967295, while
            // 4294967301.7 becomes 5.
            if (m < 0)
                m += 4294967296.0;
            result.sequence = static_cast<std::uint32_t>(m);
        }
    }
    // A value of another type, such as the number 1, is ignored and the default stays.
    if (auto it = json->find("noSend"); it != json->end() && it->is_boolean()) {
        result.noSend = it->get<bool>();
    }
    if (auto it = json->find("destroy"); it != json->end() && it->is_boolean()) {
        result.destroy = it->get<bool>();
    }
    return result;
}

bool EventData::isTrue(const std::any& data) {
    if (const auto* flag = std::any_cast<bool>(&data))
        return *flag;
    if (const auto* json = std::any_cast<nlohmann::json>(&data)) {
        // The type is tested first because get<bool>() throws on other JSON values.
        return json->is_boolean() && json->get<bool>();
    }
    return false;
}

}  // namespace engine::commands
