// The art of the shops, the head-to-head entry and search screen and the
// result panels. A family that the code picks by index (the faces of the
// choice buttons, the indicator's states, the win marks, the size badges)
// is a set of entries sharing a name prefix, taken in name order.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> shopArt() {
    return {
        // Shops: row backgrounds, the Buy button, the strike line.
        {"main/shop", "BuyCoinBg", 600, 85, 1, Look::Panel, 0xF07A4E1C, ""},
        {"main/shop", "BuyTicketBg", 600, 85, 1, Look::Panel, 0xF0503078, ""},
        {"main/shop", "BuyButton", 104, 72, 1, Look::Button, 0xFF2E9E4F, "Buy"},
        {"main/shop", "NotLine", 110, 4, 1, Look::Bar, 0xFFC0392B, ""},

        // Head-to-head entry: the two choices, the cup on its burst, the
        // friends-online indicator (online, none).
        {"main/shop", "ChoiceChallengeA", 240, 250, 1, Look::Button, 0xFF2A6FC0, ""},
        {"main/shop", "ChoiceChallengeB", 240, 250, 1, Look::Button, 0xFFC0392B, ""},
        {"main/shop", "ChoiceBurst", 64, 40, 1, Look::Spinner, 0xC0FFE08A, ""},
        {"main/shop", "CupBig", 50, 50, 1, Look::Icon, 0xFFE0B020, "\u2605"},
        {"main/shop", "OnlineIndicatorA", 26, 26, 1, Look::Icon, 0xFF3CC850, ""},
        {"main/shop", "OnlineIndicatorB", 26, 26, 1, Look::Icon, 0xFF7F8C8D, ""},

        // Search screen and result cards.
        {"main/shop", "PanelVS", 110, 110, 1, Look::Icon, 0xFFC0392B, "VS"},
        {"main/shop", "ResultAvaBgSilver", 176, 200, 1, Look::Panel, 0xFF5D7186, ""},
        {"main/shop", "ResultAvaBgGold", 176, 200, 1, Look::Panel, 0xFFC9981C, ""},
        {"main/shop", "ResultGoldMedal", 64, 64, 1, Look::Icon, 0xFFE0B020, "1"},
        {"main/shop", "OpponentView", 92, 107, 1, Look::Icon, 0xFF3E4C5A, "?"},
        {"main/shop", "PvpSearchAnim", 162, 113, 1, Look::Spinner, 0xFFFFD21E, ""},
        {"main/shop", "PvpSearchWallet", 110, 110, 1, Look::Icon, 0xFF8B5A2B, "$"},
        {"main/shop", "IconXp", 48, 48, 1, Look::Icon, 0xFF2A6FC0, "XP"},
        {"main/shop", "MarkWinA", 52, 52, 1, Look::Icon, 0xFF2E9E4F, "\u2713"},
        {"main/shop", "MarkWinB", 52, 52, 1, Look::Icon, 0xFFC0392B, "\u2717"},
        {"main/shop", "CupWin", 150, 150, 1, Look::Icon, 0xFFE0B020, "\u2605"},
        {"main/shop", "CupLose", 150, 150, 1, Look::Icon, 0xFF7F8C8D, "\u2605"},
        {"main/shop", "TourVSCountA", 120, 44, 1, Look::Button, 0xFF8E44AD, "4 vs 4"},
        {"main/shop", "TourVSCountB", 120, 44, 1, Look::Button, 0xFF8E44AD, "8 vs 8"},
    };
}

}  // namespace assetgen
