// The opponent's four foundations, small, above the player's waste and
// stock, with the opponent's score pop-ups. No stock, animator or drop
// targets. The public interface is KlondikeSolitaireTable's.
#pragma once

#include "screens/game/table/KlondikeSolitaireTable.h"

namespace screens::game::table {

class KlondikeSolitaireOpponentTable : public KlondikeSolitaireTable {
public:
    static constexpr float SM_WIDTH = 46;
    static constexpr float SM_GAP = 7;
    static constexpr float FIRST_X = 527;
    static constexpr float ROW_Y = -92;

    KlondikeSolitaireOpponentTable(decks::TableServices services, platform::gpu::Container& host);
    std::string_view className() const override { return "KlondikeSolitaireOpponentTable"; }

    void initialize() override;

protected:
    void showPoints() override;
};

}  // namespace screens::game::table
