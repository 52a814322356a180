// The card table and the game screen: their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> gameArt() {
    return {
        // The empty places of the decks: a big card's and an opponent's small one.
        {"cards", "CardSlot", 90, 125, 1, Look::CardSlot, 0x40FFFFFF, ""},
        {"cards", "CardSmallSlot", 48, 66, 1, Look::CardSlot, 0x40FFFFFF, ""},
        // The magic joker's mascot and its smoke, played at 30 frames a second.
        {"cards", "GameJokerAnimation", 140, 160, 12, Look::Mascot, 0xFF8E44AD, "J"},
        {"cards", "GameJokerSmog", 120, 90, 8, Look::Smoke, 0xD0E8E8E8, ""},
    };
}

}  // namespace assetgen
