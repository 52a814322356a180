/*
 * Lists the placeholder pictures to be generated, one row for each: a path, a name, width, height,
 * number of frames, a look, a colour and a label. baseArt() supplies the rows for cards, the
 * loading screens, common controls, popups, saloon pictures and avatar frames. artTable() joins
 * them with the rows of the other parts on its first call and then hands out the same list each
 * time. The rows are plain data, so a picture is added or resized here without touching the code
 * that joins them.
 */
#include "ArtTable.h"

namespace assetgen {

namespace {

// Colours are written as alpha, red, green, blue, with 0xFF in front for fully opaque. The big
// pictures and the small values share these two constants, so both pieces of a card keep the same
// tone.
constexpr std::uint32_t RED = 0xFFC8202A;
constexpr std::uint32_t BLACK = 0xFF1C1C1C;

}  // namespace

// Card pieces are composed into faces by the card skin: the big face is
// 90 x 125 with its background at (-2, -2), the picture at (7, 40), the
// corner value at (5, 5) and the suit sign at (68, 6); the small face holds
// its value at (5, 5) and its sign at (9, 30).
std::vector<ArtEntry> baseArt() {
    // Sizes have to agree with the places where pieces are put. CardBg is 94 x 129 so that, placed
    // at -2, it reaches 2 beyond the 90 x 125 face on every side. The 76 x 78 picture at (7, 40)
    // ends at 83 and 118, inside the face, and the 30 x 30 small sign at (9, 30) ends at 39 and
    // 60, inside 48 x 66. The UI test fixture repeats the sizes of several popup rows, such as the
    // 515 x 120 header, so a change there belongs in both places.
    return {
        {"cards", "CardBg", 94, 129, 1, Look::CardBg, 0xFFFFFFFF, ""},
        {"cards", "CardSmallBg", 48, 66, 1, Look::CardSmallBg, 0xFFFFFFFF, ""},
        {"cards", "Red", 76, 78, 14, Look::BigPicture, RED, ""},
        {"cards", "Black", 76, 78, 14, Look::BigPicture, BLACK, ""},
        {"cards", "RedSmall", 24, 30, 13, Look::SmallValue, RED, ""},
        {"cards", "BlackSmall", 24, 30, 13, Look::SmallValue, BLACK, ""},
        {"cards", "Suit", 18, 18, 4, Look::SuitSign, 0, ""},
        {"cards", "SuitSmall", 30, 30, 4, Look::SuitSign, 0, ""},
        {"cards", "Decks", 90, 125, 5, Look::CardBack, 0, ""},
        {"cards", "SelectFrame", 102, 137, 1, Look::SelectFrame, 0xFFFFD21E, ""},

        {"embedded/loadingL", "", 1365, 768, 1, Look::Background, 0xFF0E4D2E, "Race Klondike"},
        {"embedded/loadingP", "", 768, 1365, 1, Look::Background, 0xFF0E4D2E, "Race Klondike"},
        {"embedded/LoaderResize", "", 320, 320, 1, Look::Background, 0xFF0E4D2E, ""},
        {"embedded/preloader", "PreloaderBarBg", 600, 40, 1, Look::Bar, 0xFF202020, ""},
        {"embedded/preloader", "PreloaderProgress", 590, 30, 1, Look::Bar, 0xFF3CC850, ""},
        {"embedded/preloader", "GuestButton", 260, 80, 1, Look::Button, 0xFF2E8B57, "Guest"},
        {"embedded/preloader", "FbButton", 260, 80, 1, Look::Button, 0xFF3B5BA0, "Log in"},
        {"embedded/preloader", "ConnectPreloader", 32, 32, 12, Look::Spinner, 0xFFFFFFFF, ""},
        {"embedded/preloader", "SmallLoaderClip", 32, 32, 12, Look::Spinner, 0xFFFFFFFF, ""},
        {"embedded/preloader", "WaiterSmall", 48, 48, 12, Look::Spinner, 0xFFFFD21E, ""},

        {"main/ui", "ButtonGreen", 220, 70, 1, Look::Button, 0xFF2E9E4F, ""},
        {"main/ui", "ButtonBlue", 220, 70, 1, Look::Button, 0xFF2A6FC0, ""},
        {"main/ui", "ButtonRed", 220, 70, 1, Look::Button, 0xFFC0392B, ""},
        {"main/ui", "ButtonGrey", 220, 70, 1, Look::Button, 0xFF7F8C8D, ""},
        {"main/ui", "CloseButton", 56, 56, 1, Look::Icon, 0xFFC0392B, "\u2715"},
        {"main/ui", "PanelBg", 120, 120, 1, Look::Panel, 0xF0283848, ""},
        {"main/ui", "PopupBg", 120, 120, 1, Look::Panel, 0xF5F4E8C8, ""},
        {"main/ui", "TooltipBg", 60, 40, 1, Look::Panel, 0xF0FFFFE0, ""},
        {"main/ui", "IconCoin", 48, 48, 1, Look::Icon, 0xFFE0B020, "$"},
        {"main/ui", "IconTicket", 48, 48, 1, Look::Icon, 0xFF8E44AD, "T"},
        {"main/ui", "IconSettings", 48, 48, 1, Look::Icon, 0xFF566573, "\u2699"},
        {"main/ui", "IconMusic", 48, 48, 1, Look::Icon, 0xFF1F7A8C, "\u266A"},
        {"main/ui", "IconSound", 48, 48, 1, Look::Icon, 0xFF1F7A8C, "\u266B"},
        {"main/ui", "ProgressBarBg", 300, 24, 1, Look::Bar, 0xFF202020, ""},
        {"main/ui", "ProgressBar", 296, 20, 1, Look::Bar, 0xFF3CC850, ""},
        // The cooldown dial: its plate, and the dial that shows frame 1 to 99
        // of its frames by the share of time left, the time text over it.
        {"main/ui", "LeaderboardCDBg", 125, 86, 1, Look::Panel, 0xF0202838, ""},
        {"main/ui", "TimerClip", 80, 80, 100, Look::Spinner, 0xFF4FC3F7, ""},

        // Popup chrome: alert bodies, header, row buttons, close button, mascots.
        {"main/popup", "UniverseAlertBg", 160, 160, 1, Look::Panel, 0xFFF4ECD2, ""},
        {"main/popup", "UniverseBg", 160, 160, 1, Look::Panel, 0xF0163A5C, ""},
        {"main/popup", "PanelsHeader", 515, 120, 1, Look::Panel, 0xFFB5562A, ""},
        {"main/popup", "PanelExitButton", 64, 64, 1, Look::Icon, 0xFFC0392B, "\u2715"},
        {"main/popup", "PanelsGreenButton", 230, 80, 1, Look::Button, 0xFF2E9E4F, ""},
        {"main/popup", "PanelsYellowButton", 230, 80, 1, Look::Button, 0xFFE0A81E, ""},
        {"main/popup", "PanelsTicketsYellowButton", 230, 80, 1, Look::Button, 0xFFE0A81E, ""},
        {"main/popup", "PanelsRedButton", 230, 80, 1, Look::Button, 0xFFC0392B, ""},
        {"main/popup", "PanelsLikeGreenButton", 230, 80, 1, Look::Button, 0xFF2E9E4F, ""},
        {"main/popup", "ConnectionLost", 120, 120, 1, Look::Icon, 0xFF7F8C8D, "!"},
        {"main/popup", "RateArt", 200, 60, 1, Look::Icon, 0xFFE0B020, "\u2605"},
        {"main/popup", "Glare", 550, 350, 1, Look::Panel, 0x30FFFFFF, ""},
        {"main/popup", "LbItemFrame", 80, 80, 1, Look::Panel, 0x00000000, ""},
        {"main/popup", "MascotC1", 150, 180, 1, Look::Icon, 0xFF8E44AD, ""},
        {"main/popup", "MascotC2", 150, 180, 1, Look::Icon, 0xFF8E44AD, ""},
        {"main/popup", "MascotC3", 150, 180, 1, Look::Icon, 0xFF8E44AD, ""},
        {"main/popup", "MascotC4", 150, 180, 1, Look::Icon, 0xFF8E44AD, ""},
        {"main/popup", "MascotD1", 150, 180, 1, Look::Icon, 0xFF1F7A8C, ""},
        {"main/popup", "MascotD2", 150, 180, 1, Look::Icon, 0xFF1F7A8C, ""},
        {"main/popup", "MascotD3", 150, 180, 1, Look::Icon, 0xFF1F7A8C, ""},
        {"main/popup", "MascotD4", 150, 180, 1, Look::Icon, 0xFF1F7A8C, ""},
        {"main/popup", "MascotH1", 150, 180, 1, Look::Icon, 0xFFD35400, ""},
        {"main/popup", "MascotH2", 150, 180, 1, Look::Icon, 0xFFD35400, ""},
        {"main/popup", "MascotH3", 150, 180, 1, Look::Icon, 0xFFD35400, ""},
        {"main/popup", "MascotH4", 150, 180, 1, Look::Icon, 0xFFD35400, ""},
        {"main/popup", "MascotS1", 150, 180, 1, Look::Icon, 0xFF27AE60, ""},

        // The saloon pictures of the lobby carousel's cards, "c" + the saloon
        // number, loaded with the lobby picture folder.
        {"backgrounds/lobby/c1", "", 456, 270, 1, Look::Background, 0xFFC49A3C, "Egypt"},
        {"backgrounds/lobby/c2", "", 456, 270, 1, Look::Background, 0xFF8E3B2F, "Great Wall"},
        {"backgrounds/lobby/c3", "", 456, 270, 1, Look::Background, 0xFF4F7F3A, "Machu Picchu"},
        {"backgrounds/lobby/c4", "", 456, 270, 1, Look::Background, 0xFFB5562A, "Grand Cannyon"},
        {"backgrounds/lobby/c5", "", 456, 270, 1, Look::Background, 0xFF2A6FC0, "Niagara Falls"},

        // Avatar frames, flag plates and the saloon medals (frame 0: none).
        {"main/popup", "TablePlayerAvatar", 60, 60, 1, Look::Panel, 0xFF3B2A1A, ""},
        {"main/popup", "LbPlayerAvatar", 60, 60, 1, Look::Panel, 0xFF1F4E79, ""},
        {"main/popup", "TournamentPlayerAvatar", 90, 90, 3, Look::SideFrame, 0xFF6C3483, ""},
        {"main/popup", "FlagMc", 50, 50, 1, Look::Panel, 0xFFFFFFFF, ""},
        {"main/popup", "AvatarMedal", 20, 20, 6, Look::Icon, 0xFFE0B020, ""},
    };
}

// The reference stays valid until the program ends, because the table is a static local and is not
// rebuilt. Callers share it and can only read it.
const std::vector<ArtEntry>& artTable() {
    // Built on the first call; the language makes sure that this happens once, even when several
    // threads arrive together. The lambda lets the rows be gathered in an ordinary vector while
    // the finished table is const.
    static const std::vector<ArtEntry> table = [] {
        std::vector<ArtEntry> all;
        // The list holds plain functions, which must all have the same type: no arguments, and the
        // same kind of row vector returned. A new part has to be named here or its rows never
        // reach the table. The order here is the order of the rows, with baseArt first. Nothing
        // looks for duplicates, so two rows with the same path and name would both stay in.
        for (auto part :
             {baseArt, gameArt, lobbyArt, shopArt, tournamentArt, boardsArt, picturesArt}) {
            // Kept in a variable because begin() and end() must belong to the same vector; calling
            // part() for each of them would give iterators of two different ones.
            auto rows = part();
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }();
    return table;
}

}  // namespace assetgen
