// The stack snapshots (render textures) that the deck views of one table
// keep, at most three. A snapshot is shared: the ghost or the animation that
// shows it keeps its texture alive, so pushing it out of the list or clearing
// the list never frees a texture that is still drawn.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "platform/gpu/RenderTexture.h"

namespace screens::game::decks {

class StackSnapshots {
public:
    static constexpr std::size_t LIMIT = 3;

    void add(std::shared_ptr<platform::gpu::RenderTexture> texture) {
        if (held_.size() >= LIMIT) {
            held_.pop_front();
        }
        held_.push_back(std::move(texture));
    }
    void clear() { held_.clear(); }
    std::size_t size() const { return held_.size(); }
    const std::deque<std::shared_ptr<platform::gpu::RenderTexture>>& held() const { return held_; }

private:
    std::deque<std::shared_ptr<platform::gpu::RenderTexture>> held_;
};

}  // namespace screens::game::decks
