/*
 * Makes the text fields and the button row that popup views place around their body. For each item
 * initButtons() calls getButton(), which asks buttonArt() for the artwork; that choice also
 * decides whether a price is drawn and how the label is shifted. The row's buttons are kept in
 * buttons_ as well as in the display list, so that destroy() can destroy them before the base view
 * goes.
 */
#include "ui/popup/GpuPopupView.h"

#include <array>
#include <cmath>

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/BaseView.h"

namespace ui::popup {

namespace {

constexpr std::array<std::string_view, 5> TICKET_KEYS{"continue", "play_again", "end_game_confirm",
                                                      "unlock_button", "buy_joker_and_continue"};
constexpr std::array<std::string_view, 4> YELLOW_KEYS{"exit", "no", "cancel", "refuse"};

template <size_t N>
bool among(const std::array<std::string_view, N>& keys, const std::string& key) {
    for (std::string_view k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

bool isTicketKey(const std::string& key) {
    return among(TICKET_KEYS, key);
}

}  // namespace

std::shared_ptr<platform::gpu::TextField> GpuPopupView::getTextField(
    platform::gpu::Rectangle box, float size, std::uint32_t color, const ui::gpu::TextContent& text,
    std::vector<platform::gpu::TextFilter> filters, platform::gpu::HAlign align) {
    // Compared before std::move hands the filters over below; afterwards the vector's content
    // could not be relied on.
    bool reward = filters == ui::gpu::FontAssets::rewardFilters();
    auto field = ui::gpu::FontAssets::createTextField(
        box.width, box.height, size, text.color.value_or(color), std::move(filters), align);
    text.applyTo(*field);
    field->setPosition(box.x, box.y);
    if (reward && align == platform::gpu::HAlign::Left) {
        // Left-aligned reward text moves left by its inner margin, and the width grows by as much
        // to keep the right edge: a margin of 12 turns x 40 and width 300 into x 28 and width 312.
        float shift = field->textBounds().x;
        field->setX(field->x() - shift);
        field->setWidth(field->width() + shift);
    }
    addChild(field);
    return field;
}

// Ticket keys are tested first. On "tournamentLost" they get the green art whatever the price;
// elsewhere "-1" gives plain yellow, and other prices, even an empty one, give the ticket art. A
// key that matches no rule falls through to green.
std::string GpuPopupView::buttonArt(const std::string& key, const std::string& price) const {
    if (isTicketKey(key)) {
        if (asset_ == "tournamentLost") {
            return "PanelsGreen";
        }
        return price == "-1" ? "PanelsYellow" : "PanelsTicketsYellow";
    }
    if (among(YELLOW_KEYS, key)) {
        return "PanelsYellow";
    }
    if (key == "like_button") {
        return "PanelsLikeGreen";
    }
    if (key == "end_game_button" || key == "end_game_refuse") {
        return "PanelsRed";
    }
    return "PanelsGreen";
}

std::shared_ptr<ui::controls::GpuButton> GpuPopupView::getButton(const std::string& key,
                                                                 ui::controls::KeyCallback onClick,
                                                                 std::string price) {
    std::string art = buttonArt(key, price);
    // An empty price on ticket art becomes "1", so "continue" without a price shows 1, whereas
    // "-1" has already led to other art and shows no price.
    if (art == "PanelsTicketsYellow" && price.empty()) {
        price = "1";
    }
    auto button = GpuAbstractView::make<ui::controls::GpuButton>(key, art, std::move(onClick));
    button->setName(key);
    button->button().setScaleWhenDown(0.99f);
    button->setLabel("", 40, 0xFFFFFF, ui::gpu::FontAssets::btnLabelFilters());
    platform::gpu::TextField& label = *button->label();
    label.setY(label.y() - 3);
    label.setKey(key);
    label.setText(key.empty() ? std::string() : ui::gpu::UiContext::translate(key));
    if (art == "PanelsTicketsYellow" && !price.empty() && price != "-1") {
        label.setWidth(140);
        label.setX(label.x() + 20);
        auto priceField = ui::gpu::FontAssets::createTextField(
            30, 50, 30, 0x00CC00, ui::gpu::FontAssets::btnLabelFilters());
        priceField->setName("price");
        priceField->setText(price);
        // Centres the price vertically on the label: a label at y 10 and 70 high with a price
        // field 50 high gives y 20.
        priceField->setPosition(button->button().width() - 68,
                                label.y() + (label.height() - priceField->height()) / 2);
        button->addChild(priceField);
    } else {
        label.setWidth(label.width() - 40);
        label.setX(label.x() + 18);
    }
    return button;
}

// Returns the last button made, or null for an empty list. Items after the first share one
// position, so a row has room for two at most.
std::shared_ptr<ui::controls::GpuButton> GpuPopupView::initButtons(
    const std::vector<ButtonItem>& items, ui::controls::KeyCallback onClick, float offsetY) {
    platform::gpu::Rectangle body = BaseView::getSize(asset_);
    float centreY = body.height + 110 + offsetY;
    float centreX = std::trunc(body.width / 2);
    std::shared_ptr<ui::controls::GpuButton> last;
    for (size_t i = 0; i < items.size(); ++i) {
        const ButtonItem& item = items[i];
        // onClick is copied here, not moved, because the next item needs it too.
        auto button = getButton(item.key, onClick, item.param.value_or(""));
        float width = button->button().width();
        float height = button->button().height();
        button->setY(centreY - height / 2);
        if (items.size() == 1) {
            button->setX(centreX - width / 2);
        } else if (i == 0) {
            // With the centre at 300 and buttons 200 wide, the first spans 85 to 285 and the
            // second starts at 325.
            button->setX(centreX - (width + 15));
        } else {
            button->setX(centreX + 25);
        }
        addChild(button);
        buttons_.push_back(button);
        last = button;
    }
    return last;
}

void GpuPopupView::destroy(bool flag) {
    for (const auto& button : buttons_) {
        button->destroy();
    }
    buttons_.clear();
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace ui::popup
