// The desktop's picture of the runtime's context menu: the custom items of
// the classic display list's root, one under the other at the pointer, over
// the whole stage. A tap on an item closes the menu and selects the item; a
// tap anywhere else only closes it.
#pragma once

#include <memory>
#include <string>

#include "platform/classic/ContextMenu.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Point.h"

namespace platform::gpu {
class Button;
class Stage;
}  // namespace platform::gpu

namespace app {

class ContextMenuView final : public platform::gpu::Container {
public:
    static constexpr float ITEM_WIDTH = 180;
    static constexpr float ITEM_HEIGHT = 32;

    // On top of the stage; the menu must outlive the view.
    static std::shared_ptr<ContextMenuView> open(platform::gpu::Stage& stage,
                                                 const platform::classic::ContextMenu& menu,
                                                 platform::gpu::Point at);
    void close();
    // The item of that caption, or null.
    platform::gpu::Button* item(const std::string& caption) const;

private:
    ContextMenuView() { setName("contextMenu"); }
};

}  // namespace app
