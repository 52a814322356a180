/*
 * Holds the design table for alert-type popups and looks rows up by key. The table is built on the
 * first lookup and then stays unchanged, so callers can share references into it. Each row gives
 * plain data; BaseView, Design and Mascot turn it into images.
 */
#include "ui/popup/AlertDesign.h"

#include <map>

namespace ui::popup {

namespace {

using Table = std::map<std::string, AlertDesign, std::less<>>;

// Builds one entry by assigning fields by name, so the argument order need not follow the struct,
// where hasHeader stands before message. The header is on unless a row ends with false, as
// "opponentLeft" does.
AlertDesign row(platform::gpu::Rectangle body, std::string background,
                std::vector<PlacedArt> pictures, std::vector<PlacedArt> mascots, float headerExtra,
                MessageLayout message, bool hasHeader = true) {
    AlertDesign design;
    design.body = body;
    design.background = std::move(background);
    design.pictures = std::move(pictures);
    design.mascots = std::move(mascots);
    design.headerExtra = headerExtra;
    design.message = message;
    design.hasHeader = hasHeader;
    return design;
}

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
const Table& table() {
    using L = MessageLayout;
    const std::string alertBg = "UniverseAlertBg", bg = "UniverseBg";
    // Body and art positions share the view's coordinates; art is not placed relative to the body.
    // In "levelUp" the body starts at y 20 and the mascot at y -160, so the mascot begins 180
    // above the body. Negative values are therefore normal. A fourth number in an art entry is its
    // scale, 1 when left out. Keys must be unique, since a map keeps one entry per key.
    static const Table designs = {
        {"alert", row({0, 0, 515, 310}, alertBg, {}, {{"MascotD4", -125, -170}}, 0, L::Alert)},
        {"alert_challengeDenied",
         row({0, 0, 515, 310}, alertBg, {}, {{"MascotH4", 150, 105, 0.9f}}, 0, L::Plain)},
        {"alert_connectionLost", row({0, 0, 515, 345}, alertBg, {{"ConnectionLost", 175, 85}},
                                     {{"MascotC4", -60, -155}}, 0, L::Plain)},
        {"alert_endGame", row({0, 0, 515, 375}, alertBg, {}, {{"MascotD2", 150, 95}}, 0, L::Plain)},
        {"alert_ExitGame",
         row({0, 0, 515, 310}, alertBg, {}, {{"MascotH4", 150, 105, 0.9f}}, 0, L::Plain)},
        {"alert_fb_connect", row({0, 0, 515, 310}, alertBg, {}, {}, 0, L::Plain)},
        {"alert_likeUs", row({0, 0, 515, 390}, alertBg, {{"RateArt", 5, 10}},
                             {{"MascotD3", -95, -130}}, 0, L::Plain)},
        {"alert_Logout",
         row({0, 0, 515, 310}, alertBg, {}, {{"MascotH4", 150, 105, 0.9f}}, 0, L::Plain)},
        {"alert_outOfCoins",
         row({0, 0, 515, 310}, alertBg, {}, {{"MascotC1", 170, 83, 0.93f}}, 0, L::Plain)},
        {"alert_outOfTickets",
         row({0, 0, 515, 310}, alertBg, {}, {{"MascotC2", 170, 83, 0.93f}}, 0, L::Plain)},
        {"alert_unlockCity",
         row({0, 0, 565, 410}, alertBg, {}, {{"MascotD3", -115, -145}}, 0, L::Plain)},
        {"buyCoins", row({0, 0, 650, 620}, alertBg, {}, {}, 140, L::Plain)},
        {"buyCash", row({0, 0, 650, 620}, alertBg, {}, {}, 140, L::Plain)},
        {"challenge", row({0, 265, 500, 180}, bg, {}, {{"MascotH3", -130, -170}}, 0, L::Bright)},
        {"challenge_saloon",
         row({0, 50, 630, 230}, bg, {}, {{"MascotH3", -70, -170}}, 0, L::Bright)},
        {"challengeFriendsList",
         row({0, 0, 680, 560}, alertBg, {}, {{"MascotH2", -40, -120}}, 140, L::Plain)},
        {"invite", row({0, 0, 800, 480}, alertBg, {}, {}, 220, L::Plain)},
        {"jokerRequest",
         row({0, 0, 515, 390}, alertBg, {}, {{"MascotD2", 160, 105, 0.85f}}, 0, L::Plain)},
        {"levelUp", row({0, 20, 630, 220}, bg, {}, {{"MascotD4", -70, -160}}, 0, L::Bright)},
        {"opponentLeft", row({0, 130, 550, 150}, bg, {{"Glare", -275, -175}},
                             {{"MascotD4", -103, 10}}, 0, L::Bright, false)},
        {"promo", row({0, 0, 600, 600}, alertBg, {}, {}, 0, L::Plain)},
        {"settings",
         row({0, 0, 760, 436}, alertBg, {}, {{"MascotC3", -10, -160, 0.9f}}, 200, L::Plain)},
        {"surpass", row({0, 50, 630, 160}, bg, {}, {{"MascotH3", -70, -170}}, 0, L::Bright)},
        {"waitForUnlock", row({0, 0, 550, 365}, alertBg, {},
                              {{"MascotH1", 15, 115}, {"MascotD1", 340, 105}}, 0, L::Plain)},
        {"waitOrUnlock",
         row({0, 0, 540, 425}, alertBg, {}, {{"MascotS1", 195, 210, 0.85f}}, 0, L::Plain)},
    };
    return designs;
}

}  // namespace

// Matching is exact and case-sensitive: "alert_ExitGame" is found, "alert_exitGame" is not. An
// unknown key raises no error but gets the struct's defaults: a 515 x 310 body, Plain layout, no
// picture and no mascot. That differs from the "alert" row, which has a mascot and the Alert
// layout. Both results live in static storage, so the reference stays valid after the call.
const AlertDesign& AlertDesign::forKey(std::string_view key) {
    static const AlertDesign fallback;
    auto found = table().find(key);
    return found != table().end() ? found->second : fallback;
}

}  // namespace ui::popup
