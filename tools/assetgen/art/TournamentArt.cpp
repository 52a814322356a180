// The tournament bracket, the friend challenge and the invitation screens:
// their rows of the art table.
#include "ArtTable.h"

namespace assetgen {

std::vector<ArtEntry> tournamentArt() {
    return {
        // Bracket seats in name order: empty seat, the player's frame, an opponent's frame.
        {"main/ui", "TourUserBg8A", 74, 84, 1, Look::CardSlot, 0xFFE8C15A, ""},
        {"main/ui", "TourUserBg8B", 74, 84, 1, Look::Panel, 0xFF2E9E4F, ""},
        {"main/ui", "TourUserBg8C", 74, 84, 1, Look::Panel, 0xFF2A6FC0, ""},
        // Connectors from a pair of seats to the seat of its winner, one per column.
        {"main/ui", "TourPath0", 36, 86, 1, Look::SelectFrame, 0xFFE8C15A, ""},
        {"main/ui", "TourPath1", 36, 171, 1, Look::SelectFrame, 0xFFE8C15A, ""},
        {"main/ui", "TourPath2", 36, 341, 1, Look::SelectFrame, 0xFFE8C15A, ""},
        {"main/ui", "TourCenter", 180, 92, 1, Look::Panel, 0xFF8A5A1E, ""},
        {"main/ui", "TourCup", 320, 320, 1, Look::Icon, 0xFFE0B020, "\u2605"},
        {"main/ui", "TourGreenButton", 260, 80, 1, Look::Button, 0xFF2E9E4F, ""},
        // The round's countdown, in name order: 3, 2, 1.
        {"main/ui", "CountdownA", 120, 120, 1, Look::Icon, 0xFFE67E22, "3"},
        {"main/ui", "CountdownB", 120, 120, 1, Look::Icon, 0xFFE67E22, "2"},
        {"main/ui", "CountdownC", 120, 120, 1, Look::Icon, 0xFFE67E22, "1"},
        // The friend challenge list's row icons.
        {"main/ui", "ChallengeItemInvite", 60, 60, 1, Look::Icon, 0xFF2A6FC0, "+"},
        {"main/ui", "ChallengeItemStart", 60, 60, 1, Look::Icon, 0xFF2E9E4F, "\u25B6"},
        // The invitation grid.
        {"main/ui", "SearchBg", 300, 50, 1, Look::Panel, 0xFF6B4A2A, ""},
        {"main/ui", "ClearSearchButton", 36, 36, 1, Look::Icon, 0xFFB03A2E, "x"},
        {"main/ui", "CheckBoxCheckButton", 36, 36, 1, Look::Icon, 0xFF2E9E4F, "\u2713"},
        {"main/ui", "CheckBoxUncheckButton", 36, 36, 1, Look::Icon, 0xFFBFBFBF, ""},
        {"main/ui", "BgTransparent", 60, 60, 1, Look::CardSlot, 0xFF8A6A3A, ""},
        {"main/ui", "InviteItemBgButton", 160, 66, 1, Look::Panel, 0xFFF4E3C1, ""},
        {"main/ui", "InviteItemCheckmark", 30, 30, 1, Look::Icon, 0xFF2E9E4F, "\u2713"},
    };
}

}  // namespace assetgen
