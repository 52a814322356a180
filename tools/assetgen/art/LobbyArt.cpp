// The lobby and the match screens: their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

namespace {

// The five saloons' colours: s1 to s5.
constexpr std::uint32_t SALOON_COLORS[5] = {0xFFC8963C, 0xFF9E3B2E, 0xFF3E7D4A, 0xFFB5562A,
                                            0xFF2A6FA8};
const char* const SALOON_NAMES[5] = {"Egypt", "Great Wall", "Machu Picchu", "Grand Canyon",
                                     "Niagara Falls"};

// A card picture is lighter than its saloon's background, so it stands out
// in front of it.
std::uint32_t lighter(std::uint32_t argb) {
    std::uint32_t out = argb & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t channel = (argb >> shift) & 0xFF;
        out |= (channel + (0xFF - channel) * 2 / 5) << shift;
    }
    return out;
}

}  // namespace

// The lobby atlas lies under assets/main, which the GPU root loads at start;
// the saloon pictures lie in the lobby picture folder, which the lobby's
// background loads, named by the saloon ids ("s1".."s5") and the card
// pictures "c1".."c5". Backgrounds are wider than any stage in portrait, so
// the portrait offsets of each saloon show a part of them.
std::vector<ArtEntry> lobbyArt() {
    std::vector<ArtEntry> rows = {
        // The carousel: card back and shadow, arrows, Play button, lock.
        {"main/lobby", "LobbyCardBack", 490, 320, 1, Look::Panel, 0xFFF4ECD2, ""},
        {"main/lobby", "LobbyShadow", 500, 320, 1, Look::Panel, 0x50000000, ""},
        {"main/lobby", "CarouselArrow", 80, 120, 1, Look::Icon, 0xFFE0A81E, "\u25B6"},
        {"main/lobby", "PlayButton", 170, 72, 1, Look::Button, 0xFF2E9E4F, ""},
        {"main/lobby", "Lock", 76, 76, 1, Look::Icon, 0xFF566573, "\u2716"},

        // The mode row; their labels and clocks are drawn by the lobby.
        {"main/lobby", "Bonus", 200, 150, 1, Look::Button, 0xFF8E44AD, ""},
        {"main/lobby", "Turney", 200, 150, 1, Look::Button, 0xFF2A6FC0, ""},
        {"main/lobby", "Tuorney", 200, 150, 1, Look::Button, 0xFFC0392B, ""},

        // The bottom row's icons; the Facebook connect icon is the loading
        // screen's button, shrunk to the slot.
        {"main/lobby", "MoreGamesButton", 100, 100, 1, Look::Icon, 0xFF1F7A8C, "+"},
        {"main/lobby", "LeaderboardButton", 100, 100, 1, Look::Icon, 0xFFE0B020, "\u2605"},
        {"main/lobby", "FriendsButton", 100, 100, 1, Look::Icon, 0xFF27AE60, "\u263A"},
        {"main/lobby", "SaleButton", 100, 100, 1, Look::Icon, 0xFFD35400, "%"},

        // The HUD: the three boxes, the "+" buttons and the xp bar.
        {"main/lobby", "CoinsIndicator", 230, 64, 1, Look::Panel, 0xE0203040, ""},
        {"main/lobby", "CashIndicator", 230, 64, 1, Look::Panel, 0xE0203040, ""},
        {"main/lobby", "XpIndicator", 230, 64, 1, Look::Panel, 0x40203040, ""},
        {"main/lobby", "AddButton", 46, 46, 1, Look::Icon, 0xFF2E9E4F, "+"},
        {"main/lobby", "XpIndicatorBg", 180, 44, 1, Look::Bar, 0xFF202020, ""},
        {"main/lobby", "XpIndicatorProgress", 156, 26, 1, Look::Bar, 0xFF3CC850, ""},
    };
    for (int i = 0; i < 5; ++i) {
        const std::string number = std::to_string(i + 1);
        // The saloon's name is on its carousel card; on the whole-screen
        // picture it would stand behind the mode buttons and the popups.
        rows.push_back({"backgrounds/lobby/s" + number, "", 1400, 1050, 1, Look::Background,
                        SALOON_COLORS[i], ""});
        // Low enough that the saloon's name stays clear of the Play button.
        rows.push_back({"backgrounds/lobby/c" + number, "", 446, 196, 1, Look::Background,
                        lighter(SALOON_COLORS[i]), SALOON_NAMES[i]});
    }
    return rows;
}

}  // namespace assetgen
