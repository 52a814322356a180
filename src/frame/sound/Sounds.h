// The identifiers of the sound effects, each the name under which a sound
// package carries the sound, and the names of the sound packages. The music
// of a saloon is carried under the saloon id followed by "_n".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace frame::sound {

// Holds the fixed names that tie code to sound packages: effect names, package names, and the
// parts from which paths and music names are put together. Everything is static and nearly all of
// it constexpr, so no instance is needed and no start-up order matters. The string values, not the
// constant names, are what a package must match, so changing a value means renaming the sound in
// its package as well. Letter case and endings follow no single pattern.
struct Sounds {
    static constexpr const char* BONUS_CLICK = "BonusButtonop1";
    static constexpr const char* BONUS_WIN = "BonusWinop1";
    static constexpr const char* BUY_COINS = "buycoinsop2";
    static constexpr const char* BUY_TICKETS = "buyticketsop2";
    static constexpr const char* CARD_CLICK = "cardclickop1";
    static constexpr const char* CARD_FLIP = "cardflipop1";
    static constexpr const char* CARD_TO_FOUNDATION = "cardplacetofoundationop3";
    static constexpr const char* OPPONENT_CARD_TO_FOUNDATION = "cardopponentplacefoundationop3";
    static constexpr const char* CARD_SNAP = "cardsnapop1";
    static constexpr const char* CHALLENGE_ACCEPTED = "ChallengeAcceptedop3";
    static constexpr const char* CHALLENGE_DENIED = "ChallengeDeniedop2";
    static constexpr const char* CHALLENGE = "ChallengeFriendSoundop2";
    static constexpr const char* COOLDOWN_ACTIVE = "CooldownActiveop1";
    static constexpr const char* COOLDOWN_EXPIRE = "CooldownExpiredop1";
    static constexpr const char* DECK_END = "DeckEndop2";
    static constexpr const char* EARN_POINTS = "EarnPointsop3";
    static constexpr const char* GAME_START = "GameStartop1";
    static constexpr const char* GENERAL_CLICK = "GeneralClickop4";
    static constexpr const char* GENERAL_MOUSEOVER = "GeneralMouseoverop1";
    static constexpr const char* HEAD_TO_HEAD = "HeadtoHeadop1";
    static constexpr const char* LEVEL_UP = "levelupop2";
    static constexpr const char* LOSE_MATCH = "LoseMatchSoundop2";
    static constexpr const char* MAGIC_JOKER_HIGHLIGHT = "MagicJokerHighlightop2";
    static constexpr const char* MAGIC_JOKER = "MagicJokerop2";
    // This value and "unlock_saloon" are the two without "op" and a digit at the end, so code
    // cannot rely on that ending when it takes a name apart.
    static constexpr const char* OPEN_GRAPH_SHARES = "OpenGraph_shares";
    static constexpr const char* OPPONENT_EARN_POINTS = "OpponentEarnPointsop2";
    static constexpr const char* OUT_OF_MOVES = "OutofMovesop2";
    static constexpr const char* PVP_LOSE = "PvPLossop2";
    static constexpr const char* PVP_WIN = "PvPWinop1";
    static constexpr const char* REST = "RestSoundop3";
    static constexpr const char* SALOONS_SCROLL = "saloonscrollop1";
    static constexpr const char* TOURNAMENT_LOSE = "TournamentLossop2";
    static constexpr const char* TOURNAMENT_START = "TournamentStartop1";
    static constexpr const char* TOURNAMENT_WIN = "TournamentWinop1";
    static constexpr const char* TOURNAMENT_BUTTON = "TourneyButtonop1";
    static constexpr const char* UNDO_CLICK = "undoop1";
    static constexpr const char* UNLOCK_SALOON = "unlock_saloon";
    static constexpr const char* WIN_MATCH = "WinMatchSoundop1";

    // Repeats the constants above in the same order, so a new effect needs a constant, an entry
    // here and a higher count. With 39 entries and a count of 38 the code does not compile, but
    // with 38 entries and a count of 39 it does, and the last element is then an empty name.
    static constexpr std::array<std::string_view, 38> ALL{
        BONUS_CLICK,
        BONUS_WIN,
        BUY_COINS,
        BUY_TICKETS,
        CARD_CLICK,
        CARD_FLIP,
        CARD_TO_FOUNDATION,
        OPPONENT_CARD_TO_FOUNDATION,
        CARD_SNAP,
        CHALLENGE_ACCEPTED,
        CHALLENGE_DENIED,
        CHALLENGE,
        COOLDOWN_ACTIVE,
        COOLDOWN_EXPIRE,
        DECK_END,
        EARN_POINTS,
        GAME_START,
        GENERAL_CLICK,
        GENERAL_MOUSEOVER,
        HEAD_TO_HEAD,
        LEVEL_UP,
        LOSE_MATCH,
        MAGIC_JOKER_HIGHLIGHT,
        MAGIC_JOKER,
        OPEN_GRAPH_SHARES,
        OPPONENT_EARN_POINTS,
        OUT_OF_MOVES,
        PVP_LOSE,
        PVP_WIN,
        REST,
        SALOONS_SCROLL,
        TOURNAMENT_LOSE,
        TOURNAMENT_START,
        TOURNAMENT_WIN,
        TOURNAMENT_BUTTON,
        UNDO_CLICK,
        UNLOCK_SALOON,
        WIN_MATCH,
    };

    // The package of the effects first, then one package per saloon.
    static constexpr const char* EFFECTS_PACKAGE = "sfx";
    // The first entry repeats the text of EFFECTS_PACKAGE, so both must change together. Each
    // entry is also a folder name: "s1" appended to PACKAGE_FOLDER gives "assets/sounds/s1".
    static constexpr std::array<std::string_view, 6> PACKAGES{"sfx", "s1", "s2", "s3", "s4", "s5"};
    static constexpr std::string_view MUSIC_SUFFIX = "_n";
    // The folder of the packages, relative to the application folder.
    static constexpr std::string_view PACKAGE_FOLDER = "assets/sounds/";
    // The extension of a sound file inside a package folder.
    static constexpr std::string_view FILE_EXTENSION = ".wav";

    // Saloon "s3" gives "s3_n"; an empty id is not rejected and gives "_n" alone. The result owns
    // its text, so it may outlive the view passed in.
    static std::string musicName(std::string_view saloonId) {
        return std::string(saloonId) + std::string(MUSIC_SUFFIX);
    }
};

}  // namespace frame::sound
