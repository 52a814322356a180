// What the engine's commands need of the game screen beyond the transition
// requests: whether a game screen is open, the input lock and the drop
// targets. The game screen implements it and maps it into the injector;
// without one, a game counts as open and the calls do nothing.
#pragma once

namespace engine::support {

class GameScreenPort {
public:
    virtual ~GameScreenPort() = default;
    // True from a game screen's initialisation until it leaves the stage.
    virtual bool isGameOpen() const = 0;
    // The stage accepts touches again.
    virtual void unlockInput() = 0;
    // Forgets every drop target of the drag-and-drop manager.
    virtual void resetDropTargets() = 0;
};

}  // namespace engine::support
