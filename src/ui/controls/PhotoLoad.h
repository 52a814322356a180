// One user's photo for an avatar: a texture cached under a key when the
// avatar keeps one, else the photo from its address; when the photo cannot be
// loaded or decoded (or, when asked, its address is empty) the packaged
// anonymous picture instead, asked for once. The owner hears the result
// once, and nothing after cancel() or its own end.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gpu/Texture.h"
#include "platform/mvc/OwnerToken.h"

namespace ui::controls {

class PhotoLoad {
public:
    static constexpr const char* ANONYMOUS = "assets/img/anonymous.png";

    struct Request {
        // The photo's load.
        std::string name;
        std::string address;
        // The anonymous picture's load; may be the photo's name, which is
        // then forgotten before it is reused.
        std::string fallbackName;
        // Where the shown texture is cached in the shared asset manager, and
        // looked for first; empty keeps nothing.
        std::string cacheKey;
        // An empty address goes straight to the anonymous picture; else it
        // loads nothing and never answers.
        bool emptyFallsBack = true;
    };
    // The photo, the cached texture or the anonymous picture; nothing when
    // even the anonymous picture failed.
    using Shown = std::function<void(std::optional<platform::gpu::Texture>)>;

    PhotoLoad() = default;
    ~PhotoLoad();
    PhotoLoad(const PhotoLoad&) = delete;
    PhotoLoad& operator=(const PhotoLoad&) = delete;

    // Cancels a load in progress and starts this one; a cached texture is
    // answered at once, inside the call.
    void start(Request request, Shown shown);
    // Forgets the loads this request asked for (which cancels what is still
    // pending); no answer follows.
    void cancel();

    bool pending() const { return static_cast<bool>(shown_); }
    // Whether the anonymous picture was asked for.
    bool fellBack() const { return fellBack_; }

private:
    void loadPhoto();
    void arrived(std::optional<platform::gpu::Texture> texture);
    void answer(std::optional<platform::gpu::Texture> texture);

    Request request_;
    Shown shown_;
    bool fellBack_ = false;
    bool askedPhoto_ = false;
    bool askedFallback_ = false;
    // Loads watch it: what arrives after cancel() is dropped.
    platform::mvc::OwnerToken loads_;
};

}  // namespace ui::controls
