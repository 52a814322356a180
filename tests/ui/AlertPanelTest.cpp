/*
 * Checks the alert panel and the dialogs related to it: which buttons they show, which callback a
 * tap runs, when they close and what text they carry. A typical test builds a panel with lambdas
 * that record their calls, opens it, lets some time pass, taps a button found by its key, then
 * compares the record and asks live() whether the panel is still there. Dictionary, model and
 * account are shared with the panels through the fixture, so tests fill them in before building
 * the panel that reads them. The second half adds a player with a ticket balance and a time limit.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/vos/SaloonVO.h"
#include "ui/panels/AlertPanel.h"
#include "ui/panels/ExitRequestPanel.h"
#include "ui/panels/LogoutPanel.h"
#include "ui/panels/OpponentLeftPanel.h"

using namespace ui::panels;
using frame::core::events::UIEvent;
using ui::gpu::TextContent;

namespace {

class AlertPanelTest : public uitest::UiFixture {
protected:
    // Matches on type(), which carries the key given for the button, not the translated label, so
    // lookups work whatever the dictionary holds. Null when the row has no such key. The view
    // keeps ownership of the button.
    ui::controls::GpuButton* button(ui::popup::GpuPopupView& view, const std::string& key) {
        for (const auto& b : view.buttons()) {
            if (b->type() == key) {
                return b.get();
            }
        }
        return nullptr;
    }
};

TEST_F(AlertPanelTest, ButtonRowHoldsTheCloseLabelledButtonLeftOfTheMainOne) {
    struct Case {
        std::string closeKey;
        std::vector<std::string> keys;
    };
    for (const Case& c : {Case{"", {"ok"}}, Case{"end_game_refuse", {"end_game_refuse", "ok"}}}) {
        // After the texts come the main button's key, the close function, the main button's own
        // function, the design and the key of a labelled close button. The empty key of the first
        // case gives a row of one.
        auto panel = std::make_shared<AlertPanel>(
            TextContent::plain("t"), TextContent::plain("m"), "ok", [] {}, nullptr, "alert",
            c.closeKey);
        open(panel);
        const auto& buttons = panel->view().buttons();
        // Fatal, because the loop below indexes keys by button position and a longer row would
        // read past its end.
        ASSERT_EQ(buttons.size(), c.keys.size()) << c.closeKey;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->type(), c.keys[i]);
        }
        if (buttons.size() == 1) {
            // x is the left edge, so half the width is added to get the centre: a button 100 wide
            // would have to start at 207.
            EXPECT_FLOAT_EQ(buttons[0]->x() + buttons[0]->button().width() / 2, 257)
                << "a single button is centred on the body";
        } else {
            EXPECT_LT(buttons[0]->x(), buttons[1]->x());
        }
        // Clears the panel by name so that the second case does not open on top of the first.
        removeNames({"AlertPanel"});
    }
}

TEST_F(AlertPanelTest, MainButtonWithoutItsOwnFunctionRunsTheCloseFunctionAndCloses) {
    int closes = 0;
    // The main button's own function is left out here; a tap on "ok" then falls back to the close
    // function. The count also catches that function running twice, once for the button and once
    // for the closing.
    auto panel = std::make_shared<AlertPanel>(TextContent::ofKey("err_title"),
                                              TextContent::ofKey("connection_lost"), "ok",
                                              [&closes] { ++closes; });
    open(panel);
    advance(0.2);
    tap(*button(panel->view(), "ok"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(live("AlertPanel"), nullptr);
}

TEST_F(AlertPanelTest, CloseButtonRunsTheCloseFunctionAndTheMainButtonItsOwn) {
    std::vector<std::string> calls;
    // Builds a fresh panel for each of the two taps, both recording into the same list. Exactly
    // two entries are expected, so a main button that ran the close function as well as its own
    // would fail the comparison.
    auto make = [&calls] {
        return std::make_shared<AlertPanel>(
            TextContent::plain("t"), TextContent::plain("m"), "buy_now",
            [&calls] { calls.push_back("close"); }, [&calls] { calls.push_back("button"); });
    };
    auto first = make();
    open(first);
    advance(0.2);
    ASSERT_NE(first->gpuView->closeBtn(), nullptr);
    tap(*first->gpuView->closeBtn());
    auto second = make();
    open(second);
    advance(0.2);
    tap(*button(second->view(), "buy_now"));
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "button"}));
}

// The close function removes all panels while the tap on the panel's own button is still being
// dispatched. The panel has to outlive that dispatch and be released afterwards.
TEST_F(AlertPanelTest, PanelDestroyedFromInsideItsOwnCallbackByADropAll) {
    std::shared_ptr<AlertPanel> panel = std::make_shared<AlertPanel>(
        TextContent::plain("t"), TextContent::plain("m"), "ok", [this] { removeAll(); });
    // A weak reference, so that watching the panel does not itself keep it alive.
    std::weak_ptr<platform::classic::DisplayObject> watch = panel;
    open(panel);
    advance(0.2);
    auto* ok = button(panel->view(), "ok");
    // Drops the test's own reference before the tap; otherwise the panel could not expire at the
    // end. The raw button pointer was fetched first, while panel could still be used.
    panel.reset();
    tap(*ok);
    EXPECT_EQ(live("AlertPanel"), nullptr);
    // Objects removed during a dispatch are held until this flush, so the expiry can be checked
    // only after it.
    stage.flushDeferred();
    EXPECT_TRUE(watch.expired()) << "the panel is freed once the dispatch is over";
}

TEST_F(AlertPanelTest, EndGameAndOpponentLeftDesignsHaveNoCloseButton) {
    // Both functions and a refuse key are passed, yet no close button is expected: the design name
    // decides that, not the presence of a close function.
    auto endGame = std::make_shared<AlertPanel>(
        TextContent::ofKey("end_game_title"), TextContent::ofKey("end_game_body"),
        "end_game_confirm", [] {}, [] {}, "alert_endGame", "end_game_refuse");
    open(endGame);
    EXPECT_EQ(endGame->gpuView->closeBtn(), nullptr);
    removeNames({"AlertPanel"});

    auto left = std::make_shared<OpponentLeftPanel>(TextContent::ofKey("opponent_left_title"),
                                                    TextContent::ofKey("opponent_left_body"));
    open(left);
    EXPECT_EQ(left->gpuView->closeBtn(), nullptr);
    EXPECT_TRUE(left->view().buttons().empty());
    EXPECT_EQ(left->view().header(), nullptr) << "the opponent-left design has no header";
}

TEST_F(AlertPanelTest, UnlockCityShowsThePictureOfTheOpenedCityCount) {
    std::vector<frame::vos::SaloonPtr> saloons;
    // Three opened saloons and one closed give a count of 3, hence the picture name "c3" below;
    // counting the whole list would give "c4".
    for (bool opened : {true, true, true, false}) {
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->opened = opened;
        saloons.push_back(saloon);
    }
    core->gameModel()->saloons = saloons;
    auto panel = std::make_shared<AlertPanel>(TextContent::ofKey("saloon_unlocked_title"),
                                              TextContent::ofKey("saloon_unlocked_body"), "share",
                                              nullptr, nullptr, "alert_unlockCity");
    open(panel);
    ASSERT_NE(panel->cityPicture(), nullptr);
    EXPECT_EQ(panel->cityPicture()->name(), "c3");
    EXPECT_FLOAT_EQ(panel->view().messageField()->y(), 130);
}

TEST_F(AlertPanelTest, ExitRequestRunsYesOnExitAndNoOnResume) {
    std::vector<std::string> calls;
    auto exit = std::make_shared<ExitRequestPanel>([&calls] { calls.push_back("yes"); },
                                                   [&calls] { calls.push_back("no"); });
    open(exit);
    advance(0.2);
    tap(*button(exit->view(), "resume"));
    EXPECT_EQ(live("ExitRequestPanel"), nullptr);
    // Built without the second function, which only "resume" needs; this panel is left through
    // "exit".
    auto again = std::make_shared<ExitRequestPanel>([&calls] { calls.push_back("yes"); });
    open(again);
    advance(0.2);
    tap(*button(again->view(), "exit"));
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "yes"}));
}

TEST_F(AlertPanelTest, LogoutFallsBackToEnglishAndLogsOutOnResume) {
    // Opened by name, as the corner menu opens it: the maker hands it the account.
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "LogoutPanel"}};
    UIEvent add(UIEvent::ADD_PANEL, request);
    core->dispatchEvent(add);
    auto panel = std::dynamic_pointer_cast<LogoutPanel>(live("LogoutPanel"));
    ASSERT_NE(panel, nullptr) << "a request for the logout panel showed nothing";
    advance(0.2);
    // The dictionary has no logout_title yet, so the panel's built-in English shows instead of the
    // bracketed key an alert would show.
    EXPECT_EQ(panel->view().titleField()->text(), "Log out?");
    // Here "resume" confirms the logout and "cancel" backs out, the reverse of the exit request,
    // where "resume" runs the "no" function.
    tap(*button(panel->view(), "resume"));
    EXPECT_EQ(account.logouts, 1) << "resume did not log the account out";
    EXPECT_EQ(live("LogoutPanel"), nullptr);

    auto cancelled = std::make_shared<LogoutPanel>(account);
    open(cancelled);
    advance(0.2);
    tap(*button(cancelled->view(), "cancel"));
    EXPECT_EQ(account.logouts, 1) << "cancel logged the account out";
    EXPECT_EQ(live("LogoutPanel"), nullptr);

    // Set before the next panel is built, so its title takes the translation over the English
    // text.
    dictionary["logout_title"] = "Abmelden?";
    auto translated = std::make_shared<LogoutPanel>(account);
    open(translated);
    EXPECT_EQ(translated->view().titleField()->text(), "Abmelden?");
}

TEST_F(AlertPanelTest, MissingTranslationShowsTheKeyInBrackets) {
    dictionary["err_title"] = "Error";
    auto panel = std::make_shared<AlertPanel>(TextContent::ofKey("err_title"),
                                              TextContent::ofKey("no_such_key"), "ok");
    open(panel);
    EXPECT_EQ(panel->view().titleField()->text(), "Error");
    EXPECT_EQ(panel->view().messageField()->text(), "[no_such_key]");
    // The field keeps the bare key beside the bracketed text it displays. The button label follows
    // the same rule, as "ok" has no entry either.
    EXPECT_EQ(panel->view().messageField()->key(), "no_such_key");
    EXPECT_EQ(panel->view().buttons()[0]->label()->text(), "[ok]");
}

}  // namespace

#include "frame/vos/PlayerVO.h"
#include "ui/panels/JokerRequestPanel.h"
#include "ui/panels/LevelUpPanel.h"
#include "ui/panels/RateRequestPanel.h"

namespace {

// Inherits the button lookup. Deriving from a fixture does not run that fixture's tests again.
class DialogTest : public AlertPanelTest {
protected:
    // Replaces the whole player, so fields other than cash go back to their defaults. The offer
    // compares cash with the price: 0 against 2 is refused, 5 against 2 buys.
    void givePlayer(int cash, int price) {
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->cash = cash;
        core->gameModel()->player = player;
        core->gameModel()->magicJokerPrice = price;
    }
};

TEST_F(DialogTest, JokerOfferLeftAloneRunsNoAndClosesWithTheAlertAndShop) {
    givePlayer(0, 2);
    std::vector<std::string> calls;
    auto offer = std::make_shared<JokerRequestPanel>([&calls] { calls.push_back("yes"); },
                                                     [&calls] { calls.push_back("no"); });
    open(offer);
    advance(0.2);
    tap(*button(offer->view(), "buy_joker_and_continue"));
    EXPECT_NE(live("AlertPanel"), nullptr) << "too few tickets opens the no-tickets alert";
    EXPECT_NE(live("JokerRequestPanel"), nullptr) << "the offer stays open";
    EXPECT_TRUE(calls.empty());

    // With the 0.2 above, 30.2 have passed since the opening, beyond the offer's limit. The
    // refused purchase neither answered the offer nor stopped its clock.
    advance(30);
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
    EXPECT_EQ(live("JokerRequestPanel"), nullptr);
    EXPECT_EQ(live("AlertPanel"), nullptr);
}

TEST_F(DialogTest, JokerBoughtRunsYesAndTheLimitNeverFires) {
    givePlayer(5, 2);
    std::vector<std::string> calls;
    auto offer = std::make_shared<JokerRequestPanel>([&calls] { calls.push_back("yes"); },
                                                     [&calls] { calls.push_back("no"); });
    open(offer);
    advance(0.2);
    auto* buy = button(offer->view(), "buy_joker_and_continue");
    ASSERT_NE(buy, nullptr);
    auto* price = dynamic_cast<platform::gpu::TextField*>(buy->getChildByName("price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "2");
    tap(*buy);
    // Goes further than the wait that ends an unanswered offer in the test above, so a limit still
    // running after the purchase would add a "no" to the list.
    advance(31);
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
    EXPECT_EQ(live("JokerRequestPanel"), nullptr);
}

TEST_F(DialogTest, RateButtonSaysRateWhereTheTranslationSaysLike) {
    // The label comes from the like_button entry: the English "LIKE" is swapped for "RATE", while
    // any other translation, such as "BEWERTEN", passes through unchanged.
    dictionary["like_button"] = "LIKE";
    EXPECT_EQ(RateRequestPanel::buttonLabel(), "RATE");
    dictionary["like_button"] = "BEWERTEN";
    EXPECT_EQ(RateRequestPanel::buttonLabel(), "BEWERTEN");

    int rated = 0;
    auto rate = std::make_shared<RateRequestPanel>([&rated] { ++rated; });
    open(rate);
    advance(0.2);
    EXPECT_EQ(rate->view().buttons().front()->label()->text(), "BEWERTEN");
    tap(*rate->pressArea());
    EXPECT_EQ(rated, 1) << "the whole body is pressable";
    EXPECT_EQ(live("RateRequestPanel"), nullptr);
}

TEST_F(DialogTest, RateRequestWaitsHiddenBelowTheLevelUpDialog) {
    core->gameModel()->levelUpCashAward = 3;
    auto rate = std::make_shared<RateRequestPanel>();
    auto level = std::make_shared<LevelUpPanel>(
        TextContent::ofKey("level_up_title"),
        TextContent::ofKey("level_up_body", {{"level", "14"}}), "share");
    // Opening order matters: the rate request comes first and is hidden once the level-up dialog
    // opens over it, then shows again when that dialog is removed.
    open(rate);
    open(level);
    EXPECT_FALSE(rate->gpuView->visible());
    ASSERT_EQ(level->view().buttons().size(), 1u);
    // The sum is 430 and applies to the button's vertical centre, so a button 60 high would have
    // its top at 400.
    EXPECT_FLOAT_EQ(
        level->view().buttons()[0]->y() + level->view().buttons()[0]->button().height() / 2,
        220 + 110 + 100)
        << "the level-up row sits 100 lower";
    removeNames({"LevelUpPanel"});
    EXPECT_TRUE(rate->gpuView->visible());
}

}  // namespace
