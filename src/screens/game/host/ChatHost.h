// The view that places the chat bar's GPU view in its frame (the table
// controls' GPU view): it adopts the bar and lays it out at every redraw.
#pragma once

#include <memory>

namespace platform::gpu {
class Container;
class Node;
}  // namespace platform::gpu

namespace screens::game::host {

class ChatHost {
public:
    virtual ~ChatHost() = default;
    virtual void setChat(std::shared_ptr<platform::gpu::Node> chat) = 0;
    // The container the chat is first added to (the host's own parent).
    virtual platform::gpu::Container* chatParent() const = 0;
};

}  // namespace screens::game::host
