/*
 * Checks that panel names lead to real panels, first by asking PanelFactory directly and then by
 * an ADD_PANEL event on the fixture's core. Both rely on the panels registered in the fixture's
 * SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "frame/core/events/PanelRequest.h"
#include "ui/panels/JokerRequestPanel.h"
#include "ui/panels/PanelFactory.h"

namespace {

using frame::core::events::UIEvent;
using ui::panels::PanelFactory;

class UiPanelsTest : public uitest::UiFixture {};

// Every panel class of the UI module.
const std::vector<std::string> UI_PANELS = {
    "AlertPanel",  "ConnectionLostPanel", "ExitRequestPanel", "JokerRequestPanel", "LevelUpPanel",
    "LogoutPanel", "OpponentLeftPanel",   "RateRequestPanel", "WaitPanel",
};

TEST_F(UiPanelsTest, EveryUiPanelClassIsMadeByItsName) {
    for (const std::string& name : UI_PANELS) {
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", name}};
        auto panel = PanelFactory::create(request);
        ASSERT_NE(panel, nullptr) << name << " has no maker";
        EXPECT_EQ(panel->pname(), name);
    }
    // Asked again after the panels were made: creating one must not use up its maker.
    for (const std::string& name : UI_PANELS) {
        EXPECT_TRUE(PanelFactory::has(name)) << name;
    }
}

TEST_F(UiPanelsTest, JokerOfferOpenedByNameRefusesByItselfAfterThirtySeconds) {
    int bought = 0;
    int refused = 0;
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "JokerRequestPanel"}};
    request.buttonCallback = [&bought] { ++bought; };
    request.closeCallback = [&refused] { ++refused; };
    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, request));
    ASSERT_NE(std::dynamic_pointer_cast<ui::panels::JokerRequestPanel>(live("JokerRequestPanel")),
              nullptr);

    // 29.9 s is 1794 frames of 17 ms on the clock, already about 30.5 s, while the tweens have had
    // 29.9 s. The count of 0 therefore holds only if the offer counts tween time. The next step
    // brings that to 30.1 s.
    advance(29.9);
    EXPECT_EQ(refused, 0);
    advance(0.2);
    EXPECT_EQ(refused, 1) << "the offer refuses itself after 30 s";
    EXPECT_EQ(bought, 0);
}

}  // namespace
