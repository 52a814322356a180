// The frame of the game screen in the whole app, headless on a manual clock,
// against the local servers, with texts measured in the embedded font: where
// the avatars, the VS mark and the countdown box stand, and that no text of
// the frame, the box or the chat's notices is cut or covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "AppHarness.h"
#include "frame/core/events/GameEvent.h"
#include "frame/locale/Loc.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "screens/game/cards/GpuCardView.h"
#include "screens/game/chat/ChatMsg.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/chat/ShowMessages.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "ui/gpu/GlowImage.h"
#include "ui/gpu/UiContext.h"

namespace {

using frame::core::events::WorldEvent;
using platform::gpu::Rectangle;
using platform::gpu::TextField;
using screens::game::controls::GpuGameEndTimer;
using screens::game::controls::GpuTableControlsView;

// Plays real bot games in the whole app and checks the geometry of what is on the stage. Each test
// opens a game, brings the frame into one state by taps, model values or dispatched events, lets
// time pass, and then compares places and rectangles. Places are checked in the parent's
// coordinates, while overlaps are checked after both nodes are converted to stage coordinates.
// Text measuring is switched on here because the text checks depend on the laid-out lines and
// their bounds.
test_support::AppHarnessOptions measured() {
    test_support::AppHarnessOptions options = gamee2e::gameOptions();
    options.measureText = true;
    return options;
}

// Two rectangles that share more than a hairline.
bool overlap(const Rectangle& a, const Rectangle& b) {
    constexpr float EPSILON = 0.5f;
    // Touching edges do not count. If a ends at 100 and b starts at 99.6, then 99.6 + 0.5 is past
    // 100 and they are apart; with b starting at 99 they overlap. Both axes must overlap.
    return a.x + EPSILON < b.right() && b.x + EPSILON < a.right() && a.y + EPSILON < b.bottom() &&
           b.y + EPSILON < a.bottom();
}

std::string withoutBlanks(std::string text) {
    // Wrapping turns blanks into line ends, so the laid-out lines and the source text can only be
    // compared with both kinds removed.
    std::erase(text, ' ');
    std::erase(text, '\n');
    return text;
}

class GameFrameE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    GameFrameE2E() : AppDriver(measured()) {}

    void openBotGame() {
        ASSERT_TRUE(logInAsGuest()) << "start-up never reached the first saloon";
        runFor(500);
        closeSettings();
        ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
        runFor(2000);
        ASSERT_NE(controls()->view(), nullptr);
    }
    GpuTableControlsView& frame() { return *controls()->view(); }

    // Where a node lies on the stage; for a text, where its drawn lines lie.
    static Rectangle onStage(const platform::gpu::Node& node) {
        Rectangle local = node.localBounds();
        if (const auto* text = dynamic_cast<const TextField*>(&node)) {
            // A field is often larger than its text, and its empty margin would report overlaps
            // nobody sees.
            local = text->textBounds();
        }
        const platform::gpu::Point a = node.localToGlobal({local.x, local.y});
        const platform::gpu::Point b = node.localToGlobal({local.right(), local.bottom()});
        // Minimum and absolute difference keep the rectangle upright when a node is mirrored:
        // corners mapped to x 50 and x 40 give x 40 and width 10. Two corners are enough as long
        // as the node is not rotated.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static void expectPlace(const platform::gpu::Node* node, float x, float y,
                            const std::string& what) {
        ASSERT_NE(node, nullptr) << what << " is missing";
        EXPECT_FLOAT_EQ(node->x(), x) << what;
        EXPECT_FLOAT_EQ(node->y(), y) << what;
    }
    // The whole text is laid out inside its field and on the stage.
    static void expectWhole(const TextField* field, const std::string& expected,
                            const std::string& what) {
        ASSERT_NE(field, nullptr) << what << " is missing";
        EXPECT_EQ(field->text(), expected) << what << " is not the whole text";
        std::string laidOut;
        for (const auto& line : field->layout().lines) {
            // Joins what was really laid out. Text dropped for lack of room is missing here
            // although text() still returns it in full.
            laidOut += line.text;
        }
        EXPECT_EQ(withoutBlanks(laidOut), withoutBlanks(expected)) << what << " lost words";
        const Rectangle box = field->localBounds();
        const Rectangle drawn = field->textBounds();
        // Half a unit of slack on each side absorbs rounding in the measured glyphs.
        EXPECT_GE(drawn.x, box.x - 0.5f) << what << " runs out of its field on the left";
        EXPECT_LE(drawn.right(), box.right() + 0.5f) << what << " runs out of its field";
        EXPECT_GE(drawn.y, box.y - 0.5f) << what << " runs out of its field at the top";
        EXPECT_LE(drawn.bottom(), box.bottom() + 0.5f) << what << " runs out of its field below";
        const Rectangle stage = onStage(*field);
        // Only the top and left edges are checked here; the right edge is checked for the
        // countdown box by expectReadableBox.
        EXPECT_GE(stage.y, 0) << what << " is cut by the window's top";
        EXPECT_GE(stage.x, 0) << what << " is cut by the window's left edge";
    }
    // The box's three texts are whole, apart from each other and from its emoticon.
    static void expectReadableBox(const GpuGameEndTimer& box, const std::string& what) {
        // The expected text comes from the box's own key, so this works for every variant of the
        // box. It cannot tell whether the variant is the right one, which is why the tests check
        // the title's key themselves.
        expectWhole(box.titleText(), frame::locale::Loc::tr(box.titleText()->key()),
                    what + ": title");
        expectWhole(box.bodyText(), frame::locale::Loc::tr(box.bodyText()->key()), what + ": body");
        const Rectangle title = onStage(*box.titleText());
        const Rectangle body = onStage(*box.bodyText());
        const Rectangle time = onStage(*box.timeText());
        EXPECT_FALSE(overlap(title, body)) << what << ": the title runs into the body";
        EXPECT_FALSE(overlap(body, time)) << what << ": the body lies under the time";
        ASSERT_NE(box.emoticon(), nullptr);
        const Rectangle face = onStage(*box.emoticon());
        EXPECT_FALSE(overlap(face, title)) << what << ": the emoticon covers the title";
        EXPECT_FALSE(overlap(face, body)) << what << ": the emoticon covers the body";
        EXPECT_FALSE(overlap(face, time)) << what << ": the emoticon covers the time";
        // The emoticon is measured apart from the box, so one that sticks out of it is still held
        // to the window's edge.
        EXPECT_LE(face.right(), ui::gpu::UiContext::stageWidth() + 0.5f)
            << what << ": the emoticon is cut by the window's edge";
        EXPECT_LE(onStage(box).right(), ui::gpu::UiContext::stageWidth() + 0.5f)
            << what << ": the box is cut by the window's edge";
    }
    void drawFromTheStock(int times) {
        screens::game::host::GameTable* table = controls()->playerTable();
        for (int draw = 0; draw < times; ++draw) {
            // Deck 0 is the stock. The wait after each tap lets the drawn card settle before the
            // next tap or measurement.
            tap(*table->deck(0)->gpuView());
            runFor(1200);
        }
    }
};

TEST_F(GameFrameE2E, AvatarsNamesScoresAndTheVsMarkStandWhereTheyBelongAndStayReadable) {
    openBotGame();
    GpuTableControlsView& view = frame();
    expectPlace(view.opponentAvatar(), 453, 8, "the opponent's avatar");
    expectPlace(view.playerAvatar(), 453, 160, "the player's avatar");
    expectPlace(view.vsMark(), 420, 55, "the VS mark");

    // Three draws fan the waste as far as it goes towards the player's name.
    drawFromTheStock(3);
    // Scores are written straight to the view, so the test has wide numbers to measure without
    // having to earn them in play.
    view.showScore(GpuTableControlsView::TYPE_PLAYER, 1234);
    view.showScore(GpuTableControlsView::TYPE_OPPONENT, 987);
    runFor(1000);
    AppHarness::screenshot("game-frame-e2e-avatars.png");

    const Rectangle vs = onStage(*view.vsMark());
    // Both sides go through the same checks, with the label only used in the failure messages.
    for (auto [name, score, who] :
         {std::tuple{view.opponentNameText(), view.opponentScoreText(), "the opponent's"},
          std::tuple{view.playerNameText(), view.playerScoreText(), "the player's"}}) {
        const std::string what = std::string(who) + " name";
        ASSERT_NE(name, nullptr) << what;
        ASSERT_NE(score, nullptr);
        EXPECT_FALSE(name->text().empty()) << what << " is empty";
        expectWhole(name, name->text(), what);
        EXPECT_FALSE(overlap(onStage(*name), vs)) << what << " lies under the VS mark";
        EXPECT_FALSE(overlap(onStage(*score), vs)) << who << " score lies under the VS mark";
        EXPECT_FALSE(overlap(onStage(*name), onStage(*score))) << what << " and score overlap";
    }
    screens::game::host::GameTable* table = controls()->playerTable();
    // Deck 1 is the waste. The table interface hands out a plain node, and its cards are reachable
    // only through the container type.
    auto waste = std::static_pointer_cast<platform::gpu::Container>(table->deck(1)->gpuView());
    ASSERT_NE(waste, nullptr);
    for (const auto& card : waste->children()) {
        // Hidden or fully transparent cards cover nothing on screen, so they are left out.
        if (card->visible() && card->alpha() > 0) {
            EXPECT_FALSE(overlap(onStage(*view.playerNameText()), onStage(*card)))
                << "a card of the waste covers the player's name";
        }
    }

    // The note is the empty stock's label: it lies under the stock's cards
    // and, once the stock is empty, nothing covers it.
    TextField* note = view.noteText();
    ASSERT_NE(note, nullptr);
    expectWhole(note, frame::locale::Loc::tr("click_to_continue"), "the note under the stock");
    const auto stockModel = model().playerTableModel.get()->getDeckByIndex(0);
    // The limit keeps the test from looping forever if taps stop drawing cards; the check after
    // the loop then reports the cards that remain.
    for (int draw = 0; draw < 40 && stockModel->numCards() > 0; ++draw) {
        drawFromTheStock(1);
    }
    ASSERT_EQ(stockModel->numCards(), 0u) << "the stock never emptied";
    // The table pointer was taken before the draws, so the game screen must still be there before
    // it is used again.
    ASSERT_NE(controls(), nullptr) << "the game ended while the stock was drawn";
    auto stock = std::static_pointer_cast<platform::gpu::Container>(table->deck(0)->gpuView());
    for (const auto& child : stock->children()) {
        // Only card views count here; other children of the stock may lie over the note without
        // failing the test.
        if (dynamic_cast<const screens::game::cards::GpuCardView*>(child.get()) != nullptr &&
            child->visible() && child->alpha() > 0) {
            EXPECT_FALSE(overlap(onStage(*note), onStage(*child)))
                << "the empty stock still covers its note";
        }
    }
    AppHarness::screenshot("game-frame-e2e-empty-stock.png");
}

TEST_F(GameFrameE2E, TheOpponentsEndShowsTheBoxOverItsFoundationsAndTheWholeNoticeInTheChat) {
    openBotGame();
    // The notice is written into the chat, so the chat has to exist before the event is sent.
    ASSERT_TRUE(runUntil([&] { return controls()->chat() != nullptr; }, 10'000));
    // A notice is written for every opponent but a bot that never chats.
    model().botChatChance = 1.0;
    // With 10 against 40 the opponent leads, which decides the first set of texts in the box.
    model().playerScore = 10;
    model().opponentScore = 40;
    WorldEvent ended(WorldEvent::OPPONENT_END_GAME);
    // The event is sent by hand, so the bot does not have to finish its game for the box to
    // appear.
    root->core()->dispatchEvent(ended);
    runFor(1500);

    GpuGameEndTimer* box = frame().endGameTimer();
    ASSERT_NE(box, nullptr) << "the opponent's end showed no countdown box";
    expectPlace(box, 519, -5, "the opponent's countdown box");
    // Tells this variant apart from the one shown once the player leads, which expectReadableBox
    // would accept just as well.
    EXPECT_EQ(box->titleText()->key(), "opponent_give_up_title");
    expectReadableBox(*box, "the opponent's box");

    auto* bubbles = controls()->chat()->view()->showMsg();
    ASSERT_NE(bubbles, nullptr);
    ASSERT_FALSE(bubbles->msgViews().empty()) << "the opponent's end wrote no notice";
    const auto& notice = *bubbles->msgViews().front();
    EXPECT_EQ(notice.type(), screens::game::chat::ChatMsg::SYSTEM);
    const std::string& opponent = model().opponentName.get();
    // Takes the part before the first underscore: "Bob_bot" gives "Bob". Without an underscore,
    // find returns npos and the whole name is kept.
    const std::string name = opponent.substr(0, opponent.find('_'));
    expectWhole(notice.text(),
                frame::locale::Loc::tr("game_end_message", {{"name", name}, {"delay", 60}}),
                "the opponent-ended notice");
    AppHarness::screenshot("game-frame-e2e-opponent-ended.png");

    // The player overtakes: the box changes its texts, not its place.
    model().playerScore = 90;
    // No second event is sent; the box already on screen has to notice the new score of 90 against
    // 40 by itself.
    runFor(1100);
    // The type follows the side in the lead, not the side that ended: the opponent ended the game,
    // yet the type is now the player's.
    EXPECT_EQ(box->type(), GpuTableControlsView::TYPE_PLAYER);
    EXPECT_EQ(box->titleText()->key(), "opponent_give_up_title_lost");
    expectPlace(box, 519, -5, "the opponent's countdown box after the lead changed");
    expectReadableBox(*box, "the opponent's box, player leading");
    AppHarness::screenshot("game-frame-e2e-opponent-ended-overtaken.png");
}

TEST_F(GameFrameE2E, ThePlayersEndShowsTheBoxOverTheWasteAndCollapsesItsFan) {
    openBotGame();
    drawFromTheStock(3);
    // End is off at the start of a game, so the test waits past the 6 s after which it must be on.
    runFor(6500);
    // Ahead of the bot, the player's end leaves it a last minute to catch up.
    model().playerScore = model().opponentScore.get() + 100;
    ui::controls::GpuButton* end = frame().endButton();
    ASSERT_TRUE(end->enable()) << "End is still off after 6 s";
    tap(*end);
    runFor(300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "End opened no question";
    ASSERT_FALSE(alert->view().buttons().empty());
    // The first button of the question ends the game.
    tap(*alert->view().buttons()[0]);
    // Kept this short on purpose for the alpha check below: a box that faded in would still be
    // partly transparent now.
    runFor(20);
    ASSERT_NE(controls(), nullptr) << "the game screen went at once";
    GpuGameEndTimer* box = frame().endGameTimer();
    ASSERT_NE(box, nullptr) << "the player's end showed no countdown box";
    expectPlace(box, 530, 100, "the player's countdown box");
    EXPECT_EQ(box->titleText()->key(), "player_give_up_title");
    EXPECT_FLOAT_EQ(box->alpha(), 1) << "the box fades in instead of showing at once";
    expectReadableBox(*box, "the player's box");
    // The box covers the waste's pile, so its fanned cards slide onto the pile.
    runFor(1000);
    ASSERT_NE(controls(), nullptr) << "the game was decided although the player led";
    // The same object must still be there, so the box was neither closed nor built anew while the
    // cards moved.
    EXPECT_EQ(frame().endGameTimer(), box);
    auto waste = std::static_pointer_cast<platform::gpu::Container>(
        controls()->playerTable()->deck(1)->gpuView());
    for (const auto& card : waste->children()) {
        // The fan spreads to the left, into negative x, so a card back on the pile has an x of
        // about 0.
        EXPECT_GE(card->x(), -0.5f) << "a card of the waste is still fanned out";
    }
    AppHarness::screenshot("game-frame-e2e-player-ended.png");
}

TEST_F(GameFrameE2E, NoMoveLeftMakesTheJokerButtonGlowYellowAndGrow) {
    openBotGame();
    ui::controls::GpuButton* joker = frame().jokerButton();
    ASSERT_NE(joker, nullptr);
    // Taken before the hint, as the reference both for the glow's place and for the button's
    // return.
    const float homeX = joker->x();
    frame::core::events::GameEvent stuck(frame::core::events::GameEvent::JOKER_HINT);
    // The hint is dispatched directly, so the cards need not be played into a position without
    // moves.
    root->core()->dispatchEvent(stuck);
    ui::gpu::GlowImage* glow = nullptr;
    // The view offers no accessor for the glow, so it is found by its type among the frame's
    // children.
    for (const auto& child : frame().children()) {
        if (auto* found = dynamic_cast<ui::gpu::GlowImage*>(child.get())) {
            glow = found;
        }
    }
    ASSERT_NE(glow, nullptr) << "no glow over the Joker button";
    EXPECT_EQ(glow->glow(), platform::gpu::TextFilter::glow(0xFFFF00, 0.8f, 5, 5));
    // The halo is made of HALO_COPIES copies, and the one extra child is the picture itself.
    EXPECT_EQ(glow->numChildren(), static_cast<std::size_t>(ui::gpu::GlowImage::HALO_COPIES) + 1)
        << "the glow is no halo around the button's own picture";
    EXPECT_FALSE(glow->picture().colorMatrix().has_value())
        << "the button's picture under the glow is tinted";
    EXPECT_FLOAT_EQ(glow->x(), homeX);
    runFor(500);
    // Half a second in, the glow must be at 0.3 alpha and the button at 1.3 times its size; the
    // tolerance allows for the frame on which the tween is sampled.
    EXPECT_NEAR(glow->alpha(), 0.3f, 0.02f);
    EXPECT_NEAR(joker->scaleX(), 1.3f, 0.02f) << "the Joker button did not grow";
    AppHarness::screenshot("game-frame-e2e-joker-glow.png");
    runFor(2500);
    // Three seconds after the hint the button must be back at its exact size and place, since any
    // remainder would add up over repeated hints.
    EXPECT_FLOAT_EQ(joker->scaleX(), 1);
    EXPECT_FLOAT_EQ(joker->x(), homeX);
    for (const auto& child : frame().children()) {
        // The glow must be removed from the frame, not just faded out, so even an invisible one
        // fails here.
        EXPECT_EQ(dynamic_cast<ui::gpu::GlowImage*>(child.get()), nullptr)
            << "the glow stayed after the button shrank back";
    }
}

}  // namespace
