// The GPU table that holds deck containers and the move animator's layer: a
// deck container put back into it asks it to raise the animator on top.
#pragma once

namespace screens::game::decks {

class TransitionHost {
public:
    virtual ~TransitionHost() = default;
    virtual void updateTransition() = 0;
};

}  // namespace screens::game::decks
