// The application's state as the runtime reports it: active or in the
// background, exiting, and the stage size with its orientation. The platform
// layer (the SDL window, or a test) calls the setters; the app listens on
// events() for RuntimeEvent notices. Each notice is raised on a real change only.
#pragma once

#include "platform/mvc/EventDispatcher.h"

namespace platform::runtime {

struct StageSize {
    int width = 0;
    int height = 0;
    bool operator==(const StageSize&) const = default;
};

enum class Orientation { Landscape, Portrait };

class Lifecycle {
public:
    mvc::EventDispatcher& events() { return events_; }

    void activate();
    void deactivate();
    // Raises "exiting" once.
    void exit();
    void resize(int width, int height);

    bool isActive() const { return active_; }
    bool hasExited() const { return exited_; }
    StageSize stageSize() const { return size_; }
    Orientation orientation() const;

private:
    mvc::EventDispatcher events_;
    bool active_ = true;
    bool exited_ = false;
    StageSize size_;
};

}  // namespace platform::runtime
