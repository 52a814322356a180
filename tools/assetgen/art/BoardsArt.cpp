// The boards, the cross-promotion popup and the newcomer offer: their rows of
// the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> boardsArt() {
    return {
        // Each family is every texture whose name begins with its prefix, in
        // name order, so a suffixed row ("...On0000") follows the numbered frames.
        // Tabs: three frames of the plain state, then the selected one.
        {"main/boards", "LeaderboardTopBtn", 200, 64, 3, Look::Button, 0xFF2A6FC0, ""},
        {"main/boards", "LeaderboardTopBtnOn", 200, 64, 1, Look::Button, 0xFFF2D56B, ""},
        {"main/boards", "LeaderboardLeftButton", 150, 56, 3, Look::Button, 0xFFF4F4F4, ""},
        {"main/boards", "LeaderboardLeftButtonOn", 150, 56, 1, Look::Button, 0xFF057AFB, ""},
        {"main/boards", "LeaderboardRightButton", 150, 56, 3, Look::Button, 0xFFF4F4F4, ""},
        {"main/boards", "LeaderboardRightButtonOn", 150, 56, 1, Look::Button, 0xFF057AFB, ""},
        // Lists and their rows, stretched as nine-slices.
        {"main/boards", "ResizeWhiteBg", 80, 80, 1, Look::Panel, 0xE0F4F6FA, ""},
        {"main/boards", "ResizeWhiteBgL", 80, 80, 1, Look::Panel, 0xE0F4F6FA, ""},
        {"main/boards", "LbItemDef", 60, 60, 1, Look::Panel, 0xFFFFFFFF, ""},
        {"main/boards", "LbItemBlue", 60, 60, 1, Look::Panel, 0xFFBFDDFB, ""},
        // Medals of the first three rows: gold, silver, bronze.
        {"main/boards", "LeaderboardMedals", 56, 56, 1, Look::Icon, 0xFFE0B020, "1"},
        {"main/boards", "LeaderboardMedalsB", 56, 56, 1, Look::Icon, 0xFFA8B0B8, "2"},
        {"main/boards", "LeaderboardMedalsC", 56, 56, 1, Look::Icon, 0xFFB8733A, "3"},
        // Online marker: online, then offline.
        {"main/boards", "FbOnline", 22, 22, 1, Look::Icon, 0xFF3CC850, ""},
        {"main/boards", "FbOnlineOff", 22, 22, 1, Look::Icon, 0xFF9AA5B1, ""},
        // Metric icons (coins, then wins), on rows and on the winners' cards.
        {"main/boards", "FrBoardSortType", 30, 30, 1, Look::Icon, 0xFFE0B020, "$"},
        {"main/boards", "FrBoardSortTypeW", 30, 30, 1, Look::Icon, 0xFF2A6FC0, "W"},
        {"main/boards", "LeaderboardTopIcon", 50, 50, 1, Look::Icon, 0xFFE0B020, "$"},
        {"main/boards", "LeaderboardTopIconW", 50, 50, 1, Look::Icon, 0xFF2A6FC0, "W"},
        // Yesterday's winners' cards and the note for a player without a rank.
        {"main/boards", "LeaderboardTopBg", 380, 130, 1, Look::Panel, 0xF0163A5C, ""},
        {"main/boards", "LeaderboardNoUser", 320, 130, 1, Look::Panel, 0xF0FFF4D6, ""},
        // The spinner: plate, ring and the turning clip.
        {"main/boards", "LeaderboardWaiterBg", 96, 96, 1, Look::Icon, 0xFF1F4E79, ""},
        {"main/boards", "LeaderboardWaiterClip", 80, 80, 1, Look::Spinner, 0xFFFFD21E, ""},
        {"main/boards", "MascotD6", 150, 180, 1, Look::Icon, 0xFF1F7A8C, ""},
        // The newcomer offer and the cross-promotion popup.
        {"main/boards", "SaleBg", 520, 250, 1, Look::Panel, 0xF0F4ECD2, ""},
        {"main/boards", "SaleBurst", 560, 150, 1, Look::Panel, 0xF0E0A81E, ""},
        {"backgrounds/lb/LbBgL", "", 1365, 768, 1, Look::Background, 0xFF163A5C, ""},
        {"backgrounds/lb/LbBgP", "", 768, 1365, 1, Look::Background, 0xFF163A5C, ""},
    };
}

}  // namespace assetgen
