// What the GPU views of the UI need from the running app and cannot take as
// constructor arguments: the shared asset manager, the runtime clock, the tween
// engine, the core dispatcher, the GPU root, the animation clock, the
// dictionary and the logical stage size with its resize notices. The app
// installs one at start-up; each test installs its own and resets it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Texture.h"

namespace platform::assets {
class AssetManager;
}
namespace platform::gpu {
class AnimationClock;
class Container;
}  // namespace platform::gpu
namespace platform::mvc {
class EventDispatcher;
}
namespace platform::runtime {
class Clock;
}
namespace platform::tween {
class TweenEngine;
}

namespace ui::gpu {

class ImageLoader;

// A dictionary lookup: the text of a key, or nothing when the key is missing.
using Dictionary = std::function<std::optional<std::string>(std::string_view key)>;

struct UiServices {
    platform::assets::AssetManager* assets = nullptr;
    const platform::runtime::Clock* clock = nullptr;
    platform::tween::TweenEngine* tweens = nullptr;
    platform::mvc::EventDispatcher* dispatcher = nullptr;
    platform::gpu::Container* root = nullptr;
    platform::gpu::AnimationClock* animationClock = nullptr;
    Dictionary dictionary;
    // Loads photos and flags for the avatars.
    ImageLoader* images = nullptr;
    // Whether the display is rendering (false while the app is in the
    // background); what holds textures waits for it before disposing them.
    std::function<bool()> isRendering;
    float stageWidth = 1365;
    float stageHeight = 768;
};

class UiContext {
public:
    static UiServices& services();
    static void install(UiServices services);
    // Back to empty services; resize listeners and cached colours are dropped.
    static void reset();

    static float stageWidth() { return services().stageWidth; }
    static float stageHeight() { return services().stageHeight; }
    static bool isPortrait() { return stageHeight() > stageWidth(); }

    // Changes the logical stage size and tells the resize listeners.
    static void resize(float width, float height);
    [[nodiscard]] static platform::bind::Subscription onResize(std::function<void()> listener);

    // The translation of key with the first "%name%" of each value filled, or
    // the key in square brackets when the dictionary lacks it.
    static std::string translate(std::string_view key,
                                 const std::map<std::string, std::string>& params = {});
    // Whether the dictionary has a text for key.
    static bool hasText(std::string_view key);
    // Translates again every text field under root that keeps a key: what a
    // newly installed dictionary (another language) needs.
    static void retranslate(platform::gpu::Container& root);

    // A cached 10 x 10 texture of one colour (0xAARRGGBB); shared, never disposed.
    static platform::gpu::Texture colorTexture(std::uint32_t argb);
    // The atlas texture of that name, if the asset manager holds it.
    static std::optional<platform::gpu::Texture> texture(std::string_view name);
    static std::int64_t nowMs();
    // The display's rendering state; rendering when no query is installed.
    static bool isRendering();
};

}  // namespace ui::gpu
