// Offered by objects that hold resources to let go of when the view registry
// forgets them (panels detach themselves from the display list).
#pragma once

namespace platform::mvc {

class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

}  // namespace platform::mvc
