// What the tutorial overlay needs of the lobby view that hosts it: the Play
// button of the selected saloon card and the bonus-game button, each lifted
// out of its row and put back again.
#pragma once

#include <memory>

namespace platform::gpu {
class Container;
}
namespace ui::controls {
class GpuButton;
}

namespace screens::lobby::intro {

class LobbyTutorHost {
public:
    virtual ~LobbyTutorHost() = default;
    // The button of the selected saloon card, or null.
    virtual ui::controls::GpuButton* getCurrentBtn() const = 0;
    // Puts that button back into its card.
    virtual void currentToPlace() = 0;
    // A new holder with the bonus-game button in it, placed like the mode row.
    virtual std::shared_ptr<platform::gpu::Container> getBtns() = 0;
    // Puts the bonus-game button back into its row.
    virtual void btnToPlace() = 0;
};

}  // namespace screens::lobby::intro
