// The custom items of the runtime's context menu of a display object: what
// the desktop offers on a right click over the window.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::classic {

struct ContextMenuItem {
    std::string caption;
    std::function<void()> select;
};

class ContextMenu {
public:
    void add(ContextMenuItem item) { items_.push_back(std::move(item)); }
    const std::vector<ContextMenuItem>& items() const { return items_; }
    // Runs the item of that caption; false when there is none.
    bool select(const std::string& caption) const {
        for (const ContextMenuItem& item : items_) {
            if (item.caption == caption) {
                if (item.select) {
                    item.select();
                }
                return true;
            }
        }
        return false;
    }

private:
    std::vector<ContextMenuItem> items_;
};

}  // namespace platform::classic
