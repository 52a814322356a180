// What the tutorial overlay needs of the view that hosts it: the three game
// buttons, the player's score text, putting the buttons back and laying the
// frame out again. The table controls' GPU view implements it.
#pragma once

namespace platform::gpu {
class TextField;
}
namespace ui::controls {
class GpuButton;
}

namespace screens::game::host {

class TutorHost {
public:
    virtual ~TutorHost() = default;
    virtual ui::controls::GpuButton* jokerButton() const = 0;
    virtual ui::controls::GpuButton* undoButton() const = 0;
    virtual ui::controls::GpuButton* endButton() const = 0;
    virtual platform::gpu::TextField* playerScoreText() const = 0;
    // Puts the three buttons back as the frame's lowest children at their places.
    virtual void buttonToPlace() = 0;
    virtual void redrawHost() = 0;
};

}  // namespace screens::game::host
