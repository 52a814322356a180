/*
 * Extends the alert with two award rows: after the base has set up, setPanel reads the ticket and
 * coin awards from the game model, draws them and reports the tickets to the statistics.
 */
#include "ui/panels/LevelUpPanel.h"

#include "services/stats/Stats.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::panels {

using platform::gpu::HAlign;
using ui::gpu::FontAssets;
using ui::gpu::TextContent;
using ui::gpu::UiContext;

LevelUpPanel::LevelUpPanel(TextContent title, TextContent message, std::string buttonKey,
                           PanelCallback closeCallback, PanelCallback buttonCallback)
    : AlertPanel(std::move(title), std::move(message), std::move(buttonKey),
                 std::move(closeCallback), std::move(buttonCallback), "levelUp") {}

// The passed offset is ignored: a call with 0 still reaches the base with 100.
void LevelUpPanel::initButtons(const std::vector<ui::popup::ButtonItem>& items, float) {
    AlertPanel::initButtons(items, 100);
}

void LevelUpPanel::setPanel() {
    AlertPanel::setPanel();
    ui::popup::GpuAlertView& v = view();
    v.updateMessageSize({0, 160, 0, 40});
    const auto labels = FontAssets::simpleLabelFilters();
    // Each row shares one y, 210 or 270. The labels start at 60 and are 200 wide, so they end at
    // 260; the icon stands at 290 and the amount starts at 360.
    v.getTextField({60, 210, 200, 50}, 40, 0xFFFFFF, TextContent::ofKey("tickets"), labels,
                   HAlign::Right);
    v.getTextField({60, 270, 200, 50}, 40, 0xFFFFFF, TextContent::ofKey("coins"), labels,
                   HAlign::Right);
    std::int32_t cash = gameModel() != nullptr ? gameModel()->levelUpCashAward.get() : 0;
    std::int32_t coins = gameModel() != nullptr ? gameModel()->levelUpCoinsAward.get() : 0;
    v.getTextField({360, 210, 200, 50}, 40, 0x00CC00, TextContent::plain(std::to_string(cash)),
                   labels, HAlign::Left);
    v.getTextField({360, 270, 200, 50}, 40, 0xFFCC66, TextContent::plain(std::to_string(coins)),
                   labels, HAlign::Left);
    const std::pair<const char*, float> icons[] = {{"IconTicket0000", 210}, {"IconCoin0000", 270}};
    for (const auto& [name, y] : icons) {
        // A missing texture gives a white block in place of the icon.
        auto icon = platform::gpu::Image::create(
            UiContext::texture(name).value_or(UiContext::colorTexture(0xFFFFFFFF)));
        icon->setScale(0.7f);
        icon->setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
        icon->setPosition(290, y);
        v.addChild(icon);
    }
    // Every run of setPanel reports, so a second run would count the award twice; without a model
    // the report carries 0.
    services::stats::Stats::ticketAdd(std::to_string(cash), 2);
}

}  // namespace ui::panels
