// The statics that the game's classes expose as front-ends (the context, the
// display space, the loading and start-up flags, the session's identity, the
// lobby's completion, the traffic log's state, the screens' flags) have one owner: the app root
// holds a SharedState before anything else, so every run starts from them
// reset and leaves them reset. A test that builds no app root calls reset().
#pragma once

namespace app {

class SharedState {
public:
    SharedState() { reset(); }
    ~SharedState() { reset(); }
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // Every front-end back to its state before start-up.
    static void reset();
};

}  // namespace app
