/*
 * Builds the invitation popup and keeps its grid, search text and selection in step. initList
 * creates everything once, and layout then places the cells again whenever the search changes. A
 * tap on a cell or on the select-all box ends in updateControls, which redraws the box and enables
 * the invite button only while something is selected. Search affects visibility alone: the
 * selection lives in the cells, so getSelect and select-all also cover friends that are filtered
 * out.
 */
#include "screens/lobby/invite/GpuInviteFriendsView.h"

#include <algorithm>
#include <cctype>

#include "platform/gpu/NineSliceImage.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::invite {

using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

// Works byte by byte. The unsigned char parameter matters, since std::tolower is undefined for
// negative values, which the bytes of non-ASCII names can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string boxArt(bool ticked) {
    return std::string("CheckBox") + (ticked ? "Check" : "Uncheck");
}

}  // namespace

GpuInviteFriendsView::GpuInviteFriendsView()
    : GpuAlertView("invite", TextContent::ofKey("invite_panel_title")) {}

void GpuInviteFriendsView::initList(const std::vector<frame::vos::UserPtr>& friends,
                                    const std::string& mode, ui::controls::KeyCallback callback) {
    // Stored before anything else because hasBox() reads it further down.
    mode_ = mode;
    const platform::gpu::Rectangle body = size();
    const float centre = body.x + body.width / 2;
    // The content starts under the header, which overlaps the drawn body's top.
    float top = body.y;
    if (baseView() != nullptr && baseView()->background() != nullptr) {
        top = baseView()->background()->getBounds(this).y + 45;
    }
    // The view owns the controls that hold these callbacks, so they keep only a weak reference; a
    // shared one would make a cycle and the view would never be freed. Each callback also checks
    // isDestroyed(), since a destroyed view can still be referenced.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();

    // The search box at the top of the content.
    float searchBottom = top + 45;
    if (auto art = UiContext::texture("SearchBg0000")) {
        auto box = platform::gpu::Image::create(*art);
        box->setPosition(centre - box->width() / 2, top);
        addChild(box);
        searchBottom = box->y() + box->height();
        input_ = platform::controls::TextInput::create(198, 30, {"", 25, false});
        input_->setPosition(box->x() + 40, box->y() + (box->height() - 30) / 2);
        clear_ = GpuAbstractView::make<ui::controls::GpuButton>(
            "clear", std::string("ClearSearch"), [this, weak](const std::string&) {
                if (!weak.expired() && !isDestroyed()) {
                    setSearch("");
                }
            });
        clear_->setPosition(box->x() + box->width() - clear_->width() - 6,
                            box->y() + (box->height() - clear_->height()) / 2);
    } else {
        // Without the box art the search still works, only without a clear button. Half of the 198
        // width is 99, which centres the field.
        input_ = platform::controls::TextInput::create(198, 30, {"", 25, false});
        input_->setPosition(centre - 99, top);
    }
    input_->setMaxChars(MAX_SEARCH_CHARS);
    input_->onChange([this, weak] {
        if (!weak.expired() && !isDestroyed()) {
            layout();
        }
    });
    addChild(input_);
    if (clear_) {
        addChild(clear_);
    }

    // The grid.
    const float gridTop = searchBottom + 12;
    if (auto art = UiContext::texture("BgTransparent0000")) {
        auto background = platform::gpu::NineSliceImage::create(
            *art, {20, 20, art->width() - 40, art->height() - 40});
        background->setWidth(760);
        background->setHeight(330);
        background->setPosition(centre - 380, gridTop);
        addChild(background);
    }
    // The scroll area sits 5 inside the 760 by 330 background on each side: it starts at centre -
    // 375 against centre - 380 and is 750 by 320.
    scroll_ = platform::controls::ScrollContainer::create(750, 320);
    scroll_->setHorizontalScrolling(false);
    scroll_->setPosition(centre - 375, gridTop + 5);
    addChild(scroll_);
    for (const auto& user : friends) {
        // Empty records get no cell, so layout and getSelect can use cell->user() without a check.
        if (!user) {
            continue;
        }
        auto cell = GpuAbstractView::make<InviteListItem>(user, [this, weak](const std::string&) {
            if (!weak.expired() && !isDestroyed()) {
                onCell();
            }
        });
        // Mode "2" starts with every friend selected, other modes with none; the select-all box
        // below starts in the matching state.
        cell->setSelect(mode_ == "2");
        scroll_->content().addChild(cell);
        cells_.push_back(cell);
    }
    layout();

    // The select-all box under the grid at the left.
    if (hasBox()) {
        isSelectAll_ = mode_ == "2";
        selectAll_ = GpuAbstractView::make<ui::controls::GpuButton>(
            "sa", boxArt(isSelectAll_), [this, weak](const std::string&) {
                if (!weak.expired() && !isDestroyed()) {
                    onSelectAll();
                }
            });
        selectAll_->setScale(1.2F);
        selectAll_->setPosition(centre - 375, gridTop + 340);
        addChild(selectAll_);
        auto label = ui::gpu::FontAssets::createTextField(220, 34, 27, 0x5A3A1A, {},
                                                          platform::gpu::HAlign::Left);
        TextContent::ofKey("select_all").applyTo(*label);
        label->setPosition(selectAll_->x() + selectAll_->width() * 1.2F + 8, selectAll_->y());
        addChild(label);
    }
    invite_ = initButtons({"invite_button"}, std::move(callback), gridTop + 300 - body.height);
}

void GpuInviteFriendsView::layout() {
    const std::string prefix = lower(search());
    int position = 0;
    for (const auto& cell : cells_) {
        // rfind from position 0 tests only the start of the name: "an" finds "Anna" but not
        // "Joanna". An empty search matches every name. The whole username is compared, including
        // what follows a "_" and is not displayed in the cell.
        const bool shown = lower(cell->user()->username.get()).rfind(prefix, 0) == 0;
        cell->setVisible(shown);
        if (shown) {
            // position counts shown cells only, so filtering leaves no gaps. The sixth shown cell
            // has position 5: column 5 % 4 = 1 and row 5 / 4 = 1, which puts it at (187, 80).
            cell->setPosition(static_cast<float>(position % COLUMNS) * PITCH_X,
                              static_cast<float>(position / COLUMNS) * PITCH_Y);
            ++position;
        }
    }
}

void GpuInviteFriendsView::setSearch(const std::string& text) {
    if (input_) {
        input_->setText(text.substr(0, MAX_SEARCH_CHARS));
    }
    // Called directly, so the grid follows the text whether or not setText itself reports a
    // change.
    layout();
}

std::string GpuInviteFriendsView::search() const {
    return input_ ? input_->text() : std::string();
}

std::vector<std::string> GpuInviteFriendsView::getSelect() const {
    std::vector<std::string> ids;
    for (const auto& cell : cells_) {
        if (cell->isSelect()) {
            ids.push_back(cell->user()->userId.get());
        }
    }
    return ids;
}

// The tapped cell has already toggled when this runs, so the box is ticked by the tap that
// completes the selection and unticked by the first one that breaks it.
void GpuInviteFriendsView::onCell() {
    const bool all = std::all_of(cells_.begin(), cells_.end(),
                                 [](const auto& cell) { return cell->isSelect(); });
    updateControls(all);
}

void GpuInviteFriendsView::onSelectAll() {
    // The box's own state decides, not the number of ticked cells: with 3 of 5 ticked the box is
    // off, so a press ticks all 5 and the next press clears them all.
    const bool state = !isSelectAll_;
    for (const auto& cell : cells_) {
        cell->setSelect(state);
    }
    updateControls(state);
}

void GpuInviteFriendsView::updateControls(bool state) {
    // In modes without the box the invite button is left as initButtons made it, whatever is
    // selected.
    if (!hasBox()) {
        return;
    }
    isSelectAll_ = state;
    if (selectAll_) {
        // A ticked box gives the name "CheckBoxCheckButton0000". If the texture is missing the old
        // picture stays, though isSelectAll_ has already changed.
        if (auto art = UiContext::texture(boxArt(state) + "Button0000")) {
            selectAll_->button().setUpState(*art);
        }
    }
    if (invite_) {
        invite_->setEnable(!getSelect().empty());
    }
}

void GpuInviteFriendsView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    // The change callback goes first so that no late text change lays out cells that are being
    // destroyed.
    if (input_) {
        input_->onChange(nullptr);
    }
    for (auto& cell : cells_) {
        cell->destroy();
    }
    cells_.clear();
    if (clear_) {
        clear_->destroy();
    }
    if (selectAll_) {
        selectAll_->destroy();
    }
    GpuAlertView::destroy(flag);
}

}  // namespace screens::lobby::invite
