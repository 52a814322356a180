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

        // --- The game screen's frame, chat, countdown box, tutorial, corner menu
        // and settings popup (kept apart from the card table's rows above).
        {"main/game", "GameExitButton", 115, 86, 1, Look::Button, 0xFFC0392B, "End"},
        {"main/game", "GameJokerButton", 176, 86, 1, Look::Button, 0xFF8E44AD, "Joker"},
        {"main/game", "GameUndoButton", 110, 86, 1, Look::Button, 0xFF2A6FC0, "Undo"},
        {"main/game", "GameOpponentSlots", 212, 66, 1, Look::Panel, 0x40FFFFFF, ""},
        // Small enough to sit left of the avatars' column at (420, 55).
        {"main/game", "GameVS", 30, 30, 1, Look::Icon, 0xFFB5562A, "VS"},
        {"main/game", "GameEmptySlot", 97, 122, 1, Look::Panel, 0x40FFFFFF, ""},
        {"main/game", "GameReshuffleButton", 66, 66, 1, Look::Icon, 0x60FFFFFF, "\u21BB"},
        {"main/game", "GameCompleteSlots", 422, 122, 1, Look::Panel, 0x40FFFFFF, ""},
        {"main/game", "GameMainSlot", 97, 122, 1, Look::Panel, 0x30FFFFFF, ""},
        // In name order: [0] the bar's dark track, [1] its bright fill, [2] the coin.
        {"main/game", "GameBonusClip", 180, 26, 1, Look::Bar, 0xFF1C2620, ""},
        {"main/game", "GameBonusClipBar", 180, 26, 1, Look::Bar, 0xFF7CE85A, ""},
        {"main/game", "GameBonusClipCoin", 48, 48, 1, Look::Icon, 0xFFE0B020, "$"},
        // The countdown boxes at (530, 100) and (519, -5) with their emoticons at
        // (185, -3) and (197, 14) stay inside the frame's 746 units.
        {"main/game", "GameEndEmoticons", 40, 40, 2, Look::Icon, 0xFFFFD21E, ""},
        {"main/game", "GamePlayerGiveUpMsg", 214, 140, 1, Look::Panel, 0xE0163A5C, ""},
        {"main/game", "GameOpponentGiveUpMsg", 226, 90, 1, Look::Panel, 0xE05C1616, ""},
        {"main/game", "GameShuffle", 90, 125, 5, Look::CardBack, 0, ""},
        {"main/game", "GameChatBg", 330, 34, 1, Look::Panel, 0xD0202830, ""},
        {"main/game", "GameChatPlusButton", 30, 30, 1, Look::Icon, 0xFF2E9E4F, "+"},
        {"main/game", "GameChatSendButton", 70, 28, 1, Look::Button, 0xFF2E9E4F, ""},
        {"main/game", "GameChatListTop", 250, 20, 1, Look::Panel, 0xE0202830, ""},
        {"main/game", "GameChatListMain", 250, 40, 1, Look::Panel, 0xE0202830, ""},
        {"main/game", "GameChatMessageBg", 245, 48, 1, Look::Panel, 0xC0101820, ""},
        {"main/game", "TutorAceD", 90, 60, 1, Look::Icon, 0xFFC8202A, "A\u2666"},
        {"main/game", "TutorAceS", 90, 60, 1, Look::Icon, 0xFF1C1C1C, "A\u2660"},
        {"main/game", "TutorPlayButton", 200, 70, 1, Look::Button, 0xFF2E9E4F, "Play"},
        {"main/game", "TutorArrow", 40, 40, 1, Look::Icon, 0xFFFFD21E, "\u2191"},
        {"main/game", "TutorFinger", 60, 70, 2, Look::Icon, 0xFFF4D0A0, "\u261D"},
        {"main/game", "MascotS2", 150, 180, 1, Look::Icon, 0xFF27AE60, ""},
        {"main/game", "MascotS3", 150, 180, 1, Look::Icon, 0xFF27AE60, ""},
        // The corner menu: buttons, and two frames (on, off) for each switch; the
        // folded items hide under the Menu switch in the corner.
        {"main/game", "MenuButton", 106, 105, 2, Look::Icon, 0xFF566573, "\u2630"},
        {"main/game", "ContactButton", 64, 64, 1, Look::Icon, 0xFF1F7A8C, "@"},
        {"main/game", "SettingsButton", 64, 64, 1, Look::Icon, 0xFF566573, "\u2699"},
        {"main/game", "SoundButton", 64, 64, 2, Look::Icon, 0xFF1F7A8C, "\u266B"},
        {"main/game", "MusicButton", 64, 64, 2, Look::Icon, 0xFF1F7A8C, "\u266A"},
        {"main/game", "GameAutoPlayButton", 64, 64, 2, Look::Icon, 0xFF2E9E4F, "A"},
        {"main/game", "CloseGameButton", 64, 64, 1, Look::Icon, 0xFFC0392B, "\u2715"},
        {"main/game", "logOutButton", 64, 64, 1, Look::Icon, 0xFF7F8C8D, "\u21E5"},
        {"main/game", "SettingsSpin", 350, 250, 1, Look::Panel, 0xE0F4ECD2, ""},
        // The game backgrounds of the five saloons: the tile (one row of it covers a
        // landscape stage, so its vertical gradient shows no seam) and the centre picture.
        {"backgrounds/game/1/g", "", 1024, 1024, 1, Look::Background, 0xFF0E5A32, ""},
        {"backgrounds/game/1/w", "", 560, 240, 1, Look::Panel, 0x18FFFFFF, ""},
        {"backgrounds/game/2/g", "", 1024, 1024, 1, Look::Background, 0xFF0E3F5A, ""},
        {"backgrounds/game/2/w", "", 560, 240, 1, Look::Panel, 0x18FFFFFF, ""},
        {"backgrounds/game/3/g", "", 1024, 1024, 1, Look::Background, 0xFF5A0E22, ""},
        {"backgrounds/game/3/w", "", 560, 240, 1, Look::Panel, 0x18FFFFFF, ""},
        {"backgrounds/game/4/g", "", 1024, 1024, 1, Look::Background, 0xFF4A3A10, ""},
        {"backgrounds/game/4/w", "", 560, 240, 1, Look::Panel, 0x18FFFFFF, ""},
        {"backgrounds/game/5/g", "", 1024, 1024, 1, Look::Background, 0xFF2E1A4A, ""},
        {"backgrounds/game/5/w", "", 560, 240, 1, Look::Panel, 0x18FFFFFF, ""},
    };
}

}  // namespace assetgen
