// Relayed opponent records as the mirror gets them: the first byte picks the
// record kind (move, turn or undo), the rest is the record's JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/deal/TableDealer.h"
#include "engine/mirror/AIActionsPlayer.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"
#include "platform/mvc/EventDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 64 * 1024) {
        return 0;
    }
    static platform::debug::LogCapture* quiet = new platform::debug::LogCapture();
    quiet->clear();
    platform::mvc::EventDispatcher dispatcher;
    frame::models::GameModel model(&dispatcher);
    model.opponentTableModel = engine::deal::TableDealer::deal(data[0]).table;
    engine::mirror::AIActionsPlayer mirror(model, model.opponentTableModel.get(), dispatcher);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            auto record = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
            if (!record.is_discarded())
                mirror.moveCards(record);
            break;
        }
        case 1: {
            auto record = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
            if (!record.is_discarded())
                mirror.turnCards(record);
            break;
        }
        default:
            mirror.undo(text);
            break;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (model.opponentTableModel.get()->foundation(i).get()->numCards() > 52) {
            std::abort();
        }
    }
    return 0;
}
