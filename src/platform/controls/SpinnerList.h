// A vertical list of texts in which one row, the middle one, is the chosen
// item. Dragging turns the list; letting go settles on the nearest item.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextField.h"

namespace platform::controls {

class SpinnerList : public gpu::Container {
public:
    // visibleRows is made odd so one row sits in the middle.
    static std::shared_ptr<SpinnerList> create(float width, float itemHeight, int visibleRows = 3,
                                               gpu::TextFormat format = {});
    SpinnerList(float width, float itemHeight, int visibleRows, gpu::TextFormat format);

    void setItems(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    // -1 while there are no items.
    int selectedIndex() const { return selected_; }
    const std::string* selectedItem() const;
    // Clamped to the items.
    void setSelectedIndex(int index);
    void onChange(std::function<void()> listener) { onChange_ = std::move(listener); }

    // The text a row shows now; row 0 is the top one.
    const std::string& rowText(int row) const;
    int visibleRows() const { return visibleRows_; }

private:
    void build();
    void handleDrag(gpu::TouchEvent& event);
    void layout();

    float width_;
    float itemHeight_;
    int visibleRows_;
    gpu::TextFormat format_;
    std::vector<std::string> items_;
    int selected_ = -1;
    // Drag offset in units, positive when dragged downwards.
    float dragOffset_ = 0;
    std::shared_ptr<gpu::Quad> hitArea_;
    std::vector<std::shared_ptr<gpu::TextField>> rows_;
    std::function<void()> onChange_;
};

}  // namespace platform::controls
