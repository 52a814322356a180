/*
 * Checks the layout and art of popups: the places, art and price badges of row buttons, the
 * centring and scaling of an alert, its header, and the body of a design without one of its own.
 * The views are built on the fixture's 1365 x 768 GPU stage, and alerts go into a panel through
 * panelWith(). An alert is laid out only after a delay, so tests of that step first move time on
 * with advance(), and one destroys the alert before the delay is over.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/popup/GpuAlertView.h"
#include "ui/popup/GpuPanel.h"

using namespace ui::popup;
using ui::gpu::GpuAbstractView;
using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

class PopupChromeTest : public uitest::UiFixture {
protected:
    // The view is in the clip before the panel joins the stage, so both arrive there together. The
    // background is switched on for the test that measures bgClip().
    std::shared_ptr<GpuPanel> panelWith(const std::shared_ptr<GpuAlertView>& view) {
        auto panel = GpuAbstractView::make<GpuPanel>();
        panel->setBackground(true);
        panel->contClip().addChild(view);
        gpuRoot->addChild(panel);
        return panel;
    }
};

TEST_F(PopupChromeTest, TwoRowButtonsSitEitherSideOfTheBodyCentre) {
    auto view = GpuAbstractView::make<GpuPopupView>("pvpPrice");
    view->initButtons({"exit", "resume"}, {});
    const auto& buttons = view->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // 257 is half the 515 body width, rounded down. The left button ends at 242 and the right one
    // starts at 282, so the gap of 40 is not centred. Vertically the middle of the button lies 110
    // below the 310 body height, at 420.
    EXPECT_FLOAT_EQ(buttons[0]->x() + buttons[0]->button().width(), 257 - 15);
    EXPECT_FLOAT_EQ(buttons[1]->x(), 257 + 25);
    EXPECT_FLOAT_EQ(buttons[0]->y() + buttons[0]->button().height() / 2, 310 + 110);
}

TEST_F(PopupChromeTest, RowButtonArtAndPriceBadgeFollowTheKey) {
    struct Case {
        std::string design;
        ButtonItem item;
        std::string art;
        std::string badge;  // empty: none
    };
    // A price of -1 takes away the ticket art and the badge, a missing price counts as 1 for
    // play_again, and continue shows its own 3. On tournamentLost the same continue item is plain
    // green without a badge.
    const std::vector<Case> cases = {
        {"alert", ButtonItem("play_again", "-1"), "PanelsYellow", ""},
        {"alert", ButtonItem("play_again"), "PanelsTicketsYellow", "1"},
        {"alert", ButtonItem("continue", "3"), "PanelsTicketsYellow", "3"},
        {"tournamentLost", ButtonItem("continue", "3"), "PanelsGreen", ""},
        {"alert", ButtonItem("cancel"), "PanelsYellow", ""},
        {"alert", ButtonItem("like_button"), "PanelsLikeGreen", ""},
        {"alert", ButtonItem("end_game_refuse"), "PanelsRed", ""},
        {"alert", ButtonItem("ok"), "PanelsGreen", ""},
    };
    for (const Case& c : cases) {
        auto view = GpuAbstractView::make<GpuPopupView>(c.design);
        auto button = view->initButtons({c.item}, {});
        EXPECT_EQ(view->buttonArt(c.item.key, c.item.param.value_or("")), c.art) << c.item.key;
        // The cast gives null for a missing child as well as for one that is not a text field, so
        // a single check covers "no badge".
        auto* price = dynamic_cast<platform::gpu::TextField*>(button->getChildByName("price"));
        if (c.badge.empty()) {
            EXPECT_EQ(price, nullptr) << c.item.key << " on " << c.design;
        } else {
            ASSERT_NE(price, nullptr) << c.item.key;
            EXPECT_EQ(price->text(), c.badge);
        }
    }
}

TEST_F(PopupChromeTest, AlertViewStaysHiddenUntilItsFirstLayoutAndThenCentres) {
    auto view = GpuAbstractView::make<GpuAlertView>("alert", TextContent::plain("Title"),
                                                    TextContent::plain("Message"));
    auto panel = panelWith(view);
    EXPECT_FALSE(view->visible());
    // Seven whole frames and a short one put the clock at 122 ms, past the delay of 100 ms.
    advance(0.12);
    ASSERT_TRUE(view->isLaidOut());
    EXPECT_TRUE(view->visible());
    float scale = view->scaleX();
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.1f);
    // The centring uses the scaled width: at scale 1 the clip starts at 425, at 1.1 at 399.25.
    // Vertically it sits 25 below the centre.
    EXPECT_FLOAT_EQ(panel->contClip().x(), (1365 - 515 * scale) / 2);
    EXPECT_FLOAT_EQ(panel->contClip().y(), (768 - panel->contClip().height()) / 2 + 25);
    EXPECT_FLOAT_EQ(panel->bgClip()->width(), 1365);

    UiContext::resize(768, 1365);
    // Dividing by the scale gives back the unscaled width. An unscaled width of 515 would give 768
    // / 615, about 1.25.
    EXPECT_FLOAT_EQ(view->scaleX(), 768 / (view->width() / view->scaleX() + 100));
    EXPECT_FLOAT_EQ(panel->bgClip()->height(), 1365) << "the dim background follows the stage";
}

TEST_F(PopupChromeTest, HeaderOverlapsTheBodyTopByTwentyUnits) {
    auto view = GpuAbstractView::make<GpuAlertView>("settings", TextContent::plain("Settings"));
    panelWith(view);
    ASSERT_NE(view->header(), nullptr);
    EXPECT_FLOAT_EQ(view->header()->width(), 515 + 200) << "settings widens the header by 200";
    // The header art is 120 high and the body starts at 100. As a child of the body the header
    // sits at -100, so the two offsets cancel out and its top is the top of the view.
    EXPECT_FLOAT_EQ(view->baseView()->y(), 120 - 20);
    EXPECT_EQ(view->header()->parent(), view->baseView());
    EXPECT_FLOAT_EQ(view->header()->y() + view->baseView()->y(), 0);
    platform::gpu::Point close = view->getCloseBtnCrd();
    EXPECT_FLOAT_EQ(close.x, view->header()->x() + 715 - 96);
}

TEST_F(PopupChromeTest, AlertViewClosedWithinAHundredMillisecondsIsNeverShown) {
    auto view = GpuAbstractView::make<GpuAlertView>("alert", TextContent::plain("T"));
    auto panel = panelWith(view);
    advance(0.05);
    panel->destroy();
    view->destroy();
    // Passes the moment when the layout would have been due; a destroyed view must ignore it.
    advance(0.2);
    EXPECT_FALSE(view->isLaidOut());
    EXPECT_FALSE(view->visible());
}

TEST_F(PopupChromeTest, CloseButtonVisibilityFollowsHideCloseBtn) {
    auto panel = GpuAbstractView::make<GpuPanel>();
    panel->setCloseBtn(panel->contClip(), {10, 10}, {});
    // The argument is the visibility itself: false hides the button and true shows it.
    panel->setHideCloseBtn(false);
    EXPECT_FALSE(panel->closeBtn()->visible());
    panel->setHideCloseBtn(true);
    EXPECT_TRUE(panel->closeBtn()->visible());
}

TEST_F(PopupChromeTest, UnknownDesignGetsTheDefaultBodyWithPlaceholders) {
    auto body = GpuAbstractView::make<BaseView>("pvpPrice");
    gpuRoot->addChild(body);
    EXPECT_EQ(BaseView::getSize("pvpPrice"), (platform::gpu::Rectangle{0, 0, 515, 310}));
    EXPECT_EQ(BaseView::getSize("promo"), (platform::gpu::Rectangle{0, 0, 600, 600}))
        << "the cross-promotion popup has a body of its own";
    ASSERT_NE(body->mascot(), nullptr);
    // The mascot is there but its picture is only 1 wide, against the 150 of the mascot art in the
    // fixture.
    EXPECT_FLOAT_EQ(body->mascot()->images().front()->width(), 1);
    EXPECT_FLOAT_EQ(body->background()->width(), 515);
}

}  // namespace
