/*
 * Checks where a tooltip lands beside the pointer and that a new one takes the place of the one
 * before. The first test calls placement() directly with numbers; the second sends events through
 * the fixture's core and looks at the tooltip layer.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "frame/core/events/TooltipEvent.h"
#include "ui/classic/AddTooltipCommand.h"
#include "ui/classic/TooltipRequest.h"

using frame::core::events::TooltipEvent;
using ui::classic::AddTooltipCommand;
using ui::classic::TooltipRequest;

namespace {

class TooltipCommandTest : public uitest::UiFixture {};

TEST_F(TooltipCommandTest, TooltipStaysInsideTheBoundsNextToThePointer) {
    struct Case {
        float px, py, width, height;
        platform::gpu::Point at;
    };
    // Normally the tooltip starts at the pointer's x and 15 below it. Near the right edge it moves
    // left, from 1385 to 1285. Near the bottom it goes above the pointer: 680 - 50 = 630.
    for (const Case& c :
         {Case{1385, 300, 200, 50, {1285, 315}}, Case{400, 300, 200, 50, {400, 315}},
          Case{400, 680, 200, 50, {400, 630}}}) {
        EXPECT_EQ(AddTooltipCommand::placement(c.px, c.py, c.width, c.height), c.at)
            << c.px << "," << c.py;
    }
}

TEST_F(TooltipCommandTest, AtMostOneTooltipShowsAndRemoveEmptiesTheContainer) {
    auto& container = layer("tooltipContainer");
    platform::gpu::Point placed;
    for (int i = 0; i < 2; ++i) {
        TooltipRequest request;
        request.tooltip = std::make_shared<platform::classic::DisplayObjectContainer>();
        request.pointerX = 100;
        request.pointerY = 100;
        // The position comes back through this callback; 100 + 15 gives the 115 below.
        request.moveTo = [&placed](float x, float y) { placed = {x, y}; };
        core->dispatchEvent(TooltipEvent(TooltipEvent::ADD_TOOLTIP, request));
    }
    EXPECT_EQ(container.numChildren(), 1u);
    EXPECT_EQ(placed, (platform::gpu::Point{100, 115}));
    core->dispatchEvent(TooltipEvent(TooltipEvent::REMOVE_TOOLTIP));
    EXPECT_EQ(container.numChildren(), 0u);
}

}  // namespace
