// The functions every GPU view uses: the text-field factory, nine-slice and
// solid-colour images, platform detection, the phone-or-tablet decision and
// the device facts that the init calls send. Colour textures are cached in
// the shared asset manager that the GPU display root hands over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "frame/core/vos/DeviceInfoVO.h"
#include "frame/gpu/NativeFilter.h"
#include "frame/gpu/TextStyle.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Node.h"
#include "platform/gpu/TextField.h"
#include "platform/native/DeviceInfo.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenEngine.h"

namespace frame::gpu {

// What a touch on an object runs, by phase; arguments are bound by the caller.
struct TouchActions {
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onMove;
    std::function<void()> onRollOver;
    // A touch event that holds no touch on the object (the pointer left it).
    std::function<void()> onRollOut;

    bool empty() const { return !onPress && !onRelease && !onMove && !onRollOver && !onRollOut; }
};

class GpuUtil {
public:
    static inline double PHONE_DIAGONAL_THRESHOLD_INCHES = 6;
    static constexpr const char* PHONE = "phone";
    static constexpr const char* TABLET = "tablet";
    static constexpr const char* IOS_SYSTEM = "iOS";
    static constexpr const char* ANDROID_SYSTEM = "Android";
    static constexpr const char* OTHER_SYSTEM = "OtherOS";
    static constexpr const char* FACEBOOK_SYSTEM = "FB";
    static constexpr const char* AMAZON_SYSTEM = "Amazon";

    // Set by the GPU display root; without them the caches and device facts
    // are empty.
    static void setSharedAssets(platform::assets::AssetManager* assets);
    static platform::assets::AssetManager* sharedAssets();
    static void setDeviceInfo(const platform::native::DeviceInfo* device);

    // A field of that box with empty text, shrinking its text to fit, not touchable.
    static std::shared_ptr<platform::gpu::TextField> createTextField(
        const std::string& fontName, float fontSize, std::uint32_t color, int width, int height,
        const NativeFilters& filters = {}, const std::string& hAlign = "center", bool bold = false,
        float alpha = 1);
    static std::shared_ptr<platform::gpu::TextField> createTextField(
        const std::string& fontName, float fontSize, std::uint32_t color, int width, int height,
        const NativeFilter& filter, const std::string& hAlign = "center", bool bold = false,
        float alpha = 1);
    static std::shared_ptr<platform::gpu::TextField> createTextFieldFromStyle(
        const TextStyle& style);

    // A name is looked up as name + "0000"; insetY -1 means insetX. nullptr
    // for a name the asset manager lacks.
    static std::shared_ptr<platform::gpu::NineSliceImage> getNineSliceImage(
        const platform::gpu::Texture& texture, int width, int height, int insetX, int insetY = -1);
    static std::shared_ptr<platform::gpu::NineSliceImage> getNineSliceImage(const std::string& name,
                                                                            int width, int height,
                                                                            int insetX,
                                                                            int insetY = -1);

    // Made once per colour and kept under "empty_" + the colour in decimal;
    // the size counts only for the first request of a colour.
    static platform::gpu::Texture getTextureFromColor(int width, int height, std::uint32_t argb);
    static std::shared_ptr<platform::gpu::Image> getImgFromColor(int width, int height,
                                                                 std::uint32_t argb);

    // "FB" when not mobile; else by the operating-system text.
    static std::string getPlatform(bool isMobile = true);
    static std::string platformOf(std::string_view osDescription);
    // "phone" when the diagonal at the screen's dpi is under the threshold.
    static std::string getMobileDeviceType(double widthPixels, double heightPixels);
    static core::vos::DeviceInfoVO getMobileDeviceInfo();
    // The first non-empty hardware address, "" without interface information.
    static std::string getMACAddress();

    // Completes running tweens, then fades alpha to 0; at the end removes and
    // disposes the object, or (destroy false) restores alpha 1 and hides it.
    static platform::tween::Handle fade(platform::tween::TweenEngine& tweens,
                                        const std::shared_ptr<platform::gpu::Node>& object,
                                        double duration = 0.3, bool destroy = true);
    // As fade, scaling to 0 about the centre with a back-in ease.
    static platform::tween::Handle shrink(platform::tween::TweenEngine& tweens,
                                          const std::shared_ptr<platform::gpu::Node>& object,
                                          double duration = 0.3, bool destroy = true);
    // Completes running tweens and centres the pivot, then, after a random
    // start of up to 1 s, hops 10 units up, wobbles turns times by pi/12 each
    // way and comes back; repeat more runs (-1 for ever) with repeatDelay
    // between. The timeline keeps the object alive until it is cancelled or
    // the object's tweens are killed. Nothing for a missing object or a speed
    // that is not positive.
    static platform::tween::Handle jiggle(platform::tween::TweenEngine& tweens,
                                          const std::shared_ptr<platform::gpu::Node>& object,
                                          double speed = 1, int turns = 3, int repeat = -1,
                                          double repeatDelay = 1);
    // An untouchable arrow at the point, turned by angle (radians) and
    // scaled, pinned at the pivot, else at its left middle when it is wider
    // than high and at its bottom centre otherwise. With a distance and a
    // period it moves that far along its pointing direction and back for
    // ever, period seconds each way; the tween keeps the image alive until
    // the image's tweens are killed.
    static std::shared_ptr<platform::gpu::Image> showArrow(
        platform::tween::TweenEngine& tweens, const platform::gpu::Texture& texture,
        platform::gpu::Point point, float angle = 0, float scale = 1, double period = 0.3,
        float distance = 20, std::optional<platform::gpu::Point> pivot = std::nullopt);
    // Puts the clip on the animation clock and plays it from frame 0; when it
    // completes it is stopped, taken off the clock, removed and disposed, and
    // then the callback runs.
    static void playAndDispose(platform::gpu::AnimationClock& clock,
                               const std::shared_ptr<platform::gpu::MovieClip>& clip,
                               std::function<void()> callback = {});
    // Nothing without actions; otherwise (after removing the earlier touch
    // listeners when asked) runs the action of each touch's phase.
    static void addTouchAction(platform::gpu::Node& object, TouchActions actions,
                               bool handCursor = true, bool clearPrevious = true);
    static void reset(platform::gpu::Node& object);
    static void clearTouchActions(platform::gpu::Node& object);
    static std::optional<platform::gpu::Rectangle> toRectangle(const nlohmann::json& object);
    static std::optional<platform::gpu::Point> toPoint(const nlohmann::json& object);
    static void position(platform::gpu::Node& object, const nlohmann::json& place,
                         std::optional<platform::gpu::Point> offset = std::nullopt);
};

}  // namespace frame::gpu
