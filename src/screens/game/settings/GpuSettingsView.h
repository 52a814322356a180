// The settings popup's view: the alert body with two spinner lists side by
// side, languages on the left and countries on the right.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/popup/GpuAlertView.h"

namespace platform::controls {
class SpinnerList;
}

namespace screens::game::settings {

struct ListEntry {
    std::string text;
    std::string data;
};

class GpuSettingsView : public ui::popup::GpuAlertView {
public:
    static constexpr float LIST_WIDTH = 350;
    static constexpr float LIST_HEIGHT = 250;
    static constexpr float ROW_HEIGHT = 50;

    GpuSettingsView(std::string design, ui::gpu::TextContent title);

    // Adds a list at a place, preselecting the entry whose value is current
    // (the first one when none is).
    void createComboBox(const std::string& kind, const std::string& current,
                        std::vector<ListEntry> entries, platform::gpu::Point place,
                        std::function<void()> onChange = {});
    // The value of the selected entry of list 0 or 1, or "" without one.
    std::string getSelectionBy(std::size_t index) const;
    platform::controls::SpinnerList* list(std::size_t index) const;
    const std::vector<ListEntry>* entries(std::size_t index) const;

    void destroy(bool flag = false) override;

private:
    struct List {
        std::string kind;
        std::vector<ListEntry> entries;
        std::shared_ptr<platform::gpu::Container> holder;
        std::shared_ptr<platform::controls::SpinnerList> spinner;
    };
    std::vector<List> lists_;
};

}  // namespace screens::game::settings
