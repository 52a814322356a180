/*
 * Builds the spinner lists of the settings popup and turns a spinner's position back into the
 * value behind it. Each list is a holder container with a background picture and a spinner, and
 * its record keeps the entries in the same order as the spinner's labels, so one index serves
 * both. Lists are numbered in the order they were created, and callers must ask for them by that
 * number.
 */
#include "screens/game/settings/GpuSettingsView.h"

#include <utility>

#include "platform/controls/SpinnerList.h"
#include "platform/gpu/Image.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::settings {

using ui::gpu::UiContext;

GpuSettingsView::GpuSettingsView(std::string design, ui::gpu::TextContent title)
    : GpuAlertView(std::move(design), std::move(title)) {}

void GpuSettingsView::createComboBox(const std::string& kind, const std::string& current,
                                     std::vector<ListEntry> entries, platform::gpu::Point place,
                                     std::function<void()> onChange) {
    List list;
    list.kind = kind;
    list.holder = platform::gpu::Container::create(kind);
    list.holder->setPosition(place.x, place.y);
    // Without the texture the list still works, only with no picture behind it. The picture is
    // added before the spinner so that it lies beneath the rows.
    if (auto texture = UiContext::texture("SettingsSpin0000")) {
        auto background = platform::gpu::Image::create(*texture);
        background->setWidth(LIST_WIDTH);
        background->setHeight(LIST_HEIGHT);
        list.holder->addChild(background);
    }
    // The spinner is 340 wide and starts at x 5, which leaves a margin of 5 on both sides of the
    // 350 wide holder; 250 / 50 gives 5 rows.
    list.spinner = platform::controls::SpinnerList::create(
        LIST_WIDTH - 10, ROW_HEIGHT, static_cast<int>(LIST_HEIGHT / ROW_HEIGHT),
        {ui::gpu::FontAssets::CPB, 26, true});
    list.spinner->setPosition(5, 0);
    std::vector<std::string> labels;
    // Index 0 stays when nothing matches. The loop runs to the end, so among entries with equal
    // data the last one wins.
    int selected = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        labels.push_back(entries[i].text);
        if (entries[i].data == current) {
            selected = static_cast<int>(i);
        }
    }
    list.spinner->setItems(std::move(labels));
    if (!entries.empty()) {
        list.spinner->setSelectedIndex(selected);
    }
    if (onChange) {
        list.spinner->onChange(std::move(onChange));
    }
    list.holder->addChild(list.spinner);
    addChild(list.holder);
    // Moved only here, because the labels, the match and the empty check above still read the
    // entries.
    list.entries = std::move(entries);
    lists_.push_back(std::move(list));
}

// Gives an empty string for an unknown list number, a missing spinner or an index outside the
// entries, so the caller can keep the value it had.
std::string GpuSettingsView::getSelectionBy(std::size_t index) const {
    if (index >= lists_.size() || !lists_[index].spinner) {
        return {};
    }
    const int selected = lists_[index].spinner->selectedIndex();
    const auto& entries = lists_[index].entries;
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries.size()) {
        return {};
    }
    return entries[static_cast<std::size_t>(selected)].data;
}

platform::controls::SpinnerList* GpuSettingsView::list(std::size_t index) const {
    return index < lists_.size() ? lists_[index].spinner.get() : nullptr;
}

const std::vector<ListEntry>* GpuSettingsView::entries(std::size_t index) const {
    return index < lists_.size() ? &lists_[index].entries : nullptr;
}

void GpuSettingsView::destroy(bool flag) {
    for (auto& list : lists_) {
        if (list.holder) {
            list.holder->removeChildren();
            list.holder->removeFromParent();
        }
    }
    // From here on list() and entries() return null, and pointers that entries() gave out earlier
    // no longer point to anything.
    lists_.clear();
    GpuAlertView::destroy(flag);
}

}  // namespace screens::game::settings
