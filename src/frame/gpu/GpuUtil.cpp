/*
 * Builds and animates GPU nodes (text fields, nine-slice and plain-colour images, arrows, one-shot
 * clips), wires touch handlers, and answers platform and JSON geometry queries. The texture
 * helpers read a shared asset manager and the device queries a device info, both plain pointers in
 * file-level variables that the setters fill; they are not owned, must outlive their use, and have
 * a fallback while null. Fade, shrink and jiggle end the node's running tweens before they start
 * their own. Fades, shrinks and finished clips dispose their node through one common helper.
 */
#include "frame/gpu/GpuUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "frame/core/utils/RandomSource.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/tween/Timeline.h"

namespace frame::gpu {

using platform::gpu::Node;
using platform::gpu::TextField;
using platform::gpu::Texture;

namespace {

// Moves the pivot to the centre of the object's bounds and the position with
// it, so the object stays where it shows.
void centrePivot(Node& object) {
    // The position is written before the pivot because both formulas read the old pivot. With
    // bounds 100 wide from 0, pivot 0 and scale 0.5, x grows by 25 while the pivot becomes 50.
    const auto local = object.localBounds();
    const float centreX = local.x + local.width / 2;
    const float centreY = local.y + local.height / 2;
    object.setX(object.x() + (centreX - object.pivotX()) * object.scaleX());
    object.setY(object.y() + (centreY - object.pivotY()) * object.scaleY());
    object.setPivotX(centreX);
    object.setPivotY(centreY);
}
platform::assets::AssetManager* shared = nullptr;
const platform::native::DeviceInfo* deviceInfo = nullptr;

// The match is exact and case-sensitive; any other text centres.
platform::gpu::HAlign hAlignOf(const std::string& text) {
    if (text == "left")
        return platform::gpu::HAlign::Left;
    if (text == "right")
        return platform::gpu::HAlign::Right;
    return platform::gpu::HAlign::Center;
}

// Takes the node off its parent and disposes it, keeping it alive until done.
void removeAndDispose(const std::shared_ptr<Node>& node) {
    // The parameter is only a reference, so the node stays alive because the caller holds the
    // shared_ptr, as the end callbacks do with the result of lock.
    if (node->parent() != nullptr) {
        node->removeFromParent(true);
    } else {
        node->dispose();
    }
}

// Fade passes Alpha to get back the opacity its tween took away. Shrink passes Nothing, so an
// object it hides keeps its zero scale and centred pivot until they are set again, for example by
// reset.
enum class Restore { Nothing, Alpha };

// What ends a fade or a shrink: the object removed and disposed, or (destroy
// false) hidden, with its alpha back at 1 after a fade.
std::function<void()> hideWhenDone(const std::shared_ptr<Node>& object, bool destroy,
                                   Restore restore) {
    // Held weakly, so the callback neither keeps the node alive nor touches one that went away
    // before the tween ended.
    std::weak_ptr<Node> weak = object;
    return [weak, destroy, restore] {
        auto node = weak.lock();
        if (!node) {
            return;
        }
        if (destroy) {
            removeAndDispose(node);
            return;
        }
        if (restore == Restore::Alpha) {
            node->setAlpha(1);
        }
        node->setVisible(false);
    };
}

// A key that is missing or holds anything but a number, a quoted number included, gives nullopt,
// so get runs on numbers alone and cannot throw for a wrong type.
std::optional<float> numberField(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<float>();
}
}  // namespace

void GpuUtil::setSharedAssets(platform::assets::AssetManager* assets) {
    shared = assets;
}
platform::assets::AssetManager* GpuUtil::sharedAssets() {
    return shared;
}
void GpuUtil::setDeviceInfo(const platform::native::DeviceInfo* device) {
    deviceInfo = device;
}

std::shared_ptr<TextField> GpuUtil::createTextField(const std::string& fontName, float fontSize,
                                                    std::uint32_t color, int width, int height,
                                                    const NativeFilters& filters,
                                                    const std::string& hAlign, bool bold,
                                                    float alpha) {
    platform::gpu::TextFormat format;
    format.fontName = fontName;
    format.size = fontSize;
    format.bold = bold;
    auto field = std::make_shared<TextField>(static_cast<float>(width), static_cast<float>(height),
                                             "", format);
    // Keeps the RGB bits only, so 0xFF336699 becomes 0x336699; opacity comes from the alpha
    // parameter.
    field->setColor(color & 0xFFFFFF);
    field->setHAlign(hAlignOf(hAlign));
    if (!filters.empty()) {
        field->setFilters(toTextFilters(filters));
    }
    field->setAlpha(alpha);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

// Wraps the single filter in a one-element list and leaves the rest to the overload above.
std::shared_ptr<TextField> GpuUtil::createTextField(const std::string& fontName, float fontSize,
                                                    std::uint32_t color, int width, int height,
                                                    const NativeFilter& filter,
                                                    const std::string& hAlign, bool bold,
                                                    float alpha) {
    return createTextField(fontName, fontSize, color, width, height, NativeFilters{filter}, hAlign,
                           bold, alpha);
}

std::shared_ptr<TextField> GpuUtil::createTextFieldFromStyle(const TextStyle& style) {
    auto field = createTextField(style.font, static_cast<float>(style.size), style.color,
                                 style.width, style.height, NativeFilters{}, "center", style.bold);
    // Applied to the finished field, so the style can override the defaults set above, such as the
    // centred alignment. Touch is switched off after it, so the field ends up untouchable whatever
    // the style sets.
    TextStyle::applyStyle(*field, style);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<platform::gpu::NineSliceImage> GpuUtil::getNineSliceImage(const Texture& texture,
                                                                          int width, int height,
                                                                          int insetX, int insetY) {
    if (!texture.valid()) {
        return nullptr;
    }
    // An insetY of -1 means the same inset on both axes.
    if (insetY == -1) {
        insetY = insetX;
    }
    // The stretchable middle is what the two insets leave of the texture, never below zero: a
    // width of 64 with insetX 20 leaves 24, while insetX 40 would give -16 and is raised to 0.
    const float gridWidth =
        std::max(0.0f, static_cast<float>(texture.width()) - 2.0f * static_cast<float>(insetX));
    const float gridHeight =
        std::max(0.0f, static_cast<float>(texture.height()) - 2.0f * static_cast<float>(insetY));
    auto image = platform::gpu::NineSliceImage::create(
        texture, platform::gpu::Rectangle{static_cast<float>(insetX), static_cast<float>(insetY),
                                          gridWidth, gridHeight});
    image->setSize(static_cast<float>(width), static_cast<float>(height));
    return image;
}

std::shared_ptr<platform::gpu::NineSliceImage> GpuUtil::getNineSliceImage(const std::string& name,
                                                                          int width, int height,
                                                                          int insetX, int insetY) {
    if (shared == nullptr) {
        return nullptr;
    }
    // "0000" is added here, so callers pass the name without it: "panel" looks up "panel0000". A
    // null manager and an unknown name both give nullptr.
    auto texture = shared->getTexture(name + "0000");
    if (!texture) {
        return nullptr;
    }
    return getNineSliceImage(*texture, width, height, insetX, insetY);
}

Texture GpuUtil::getTextureFromColor(int width, int height, std::uint32_t argb) {
    // The key is the colour alone, in decimal: 0xFF000000 becomes "empty_4278190080". While a
    // manager is set, the first request for a colour therefore fixes the texture's size, and later
    // requests get that texture whatever size they ask for.
    const std::string name = "empty_" + std::to_string(argb);
    if (shared != nullptr) {
        if (auto found = shared->getTexture(name)) {
            return *found;
        }
    }
    Texture texture = Texture::fromColor(std::max(width, 1), std::max(height, 1), argb);
    if (shared != nullptr) {
        shared->addTexture(name, texture);
    }
    return texture;
}

std::shared_ptr<platform::gpu::Image> GpuUtil::getImgFromColor(int width, int height,
                                                               std::uint32_t argb) {
    // The image is stretched to the wanted size afterwards, which does not show on a single
    // colour, so images of one colour can share a texture.
    auto image = platform::gpu::Image::create(getTextureFromColor(100, 100, argb));
    image->setWidth(static_cast<float>(width));
    image->setHeight(static_cast<float>(height));
    return image;
}

std::string GpuUtil::platformOf(std::string_view osDescription) {
    std::string os(osDescription);
    // The conversion goes through unsigned char because std::tolower is undefined for negative
    // char values.
    std::transform(os.begin(), os.end(), os.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (os.find("iphone") != std::string::npos || os.find("ipad") != std::string::npos) {
        return IOS_SYSTEM;
    }
    // Android runs on the Linux kernel, so a description that contains "linux" counts as Android
    // once the iOS names are ruled out.
    if (os.find("linux") != std::string::npos) {
        return ANDROID_SYSTEM;
    }
    return OTHER_SYSTEM;
}

std::string GpuUtil::getPlatform(bool isMobile) {
    // Answered without reading the device info, which is needed for mobile runs only.
    if (!isMobile) {
        return FACEBOOK_SYSTEM;
    }
    return platformOf(deviceInfo != nullptr ? deviceInfo->osDescription() : std::string());
}

std::string GpuUtil::getMobileDeviceType(double widthPixels, double heightPixels) {
    const double dpi = deviceInfo != nullptr ? deviceInfo->screenDpi() : 0;
    // Written as a negation so that NaN ends here too, along with zero, negative values and a
    // missing device info; the division below then has a positive divisor.
    if (!(dpi > 0)) {
        return TABLET;
    }
    // The diagonal in inches: 1080 by 1920 pixels at 400 dpi is 2.7 by 4.8, about 5.5. A diagonal
    // exactly on the threshold counts as a tablet.
    const double diagonal = std::hypot(widthPixels / dpi, heightPixels / dpi);
    return diagonal < PHONE_DIAGONAL_THRESHOLD_INCHES ? PHONE : TABLET;
}

core::vos::DeviceInfoVO GpuUtil::getMobileDeviceInfo() {
    core::vos::DeviceInfoVO info;
    if (deviceInfo == nullptr) {
        return info;
    }
    // The four values are passed by position, so their order matters. Without a record the info is
    // returned as it was constructed.
    if (auto record = deviceInfo->device()) {
        info.fillByCM({record->osName, record->manufacturer, record->model, record->deviceName});
    }
    return info;
}

std::string GpuUtil::getMACAddress() {
    if (deviceInfo == nullptr) {
        return "";
    }
    auto interfaces = deviceInfo->networkInterfaces();
    if (!interfaces) {
        return "";
    }
    // The first non-empty address wins, so the result depends on the order in which the interfaces
    // are listed. A failed query and a list without addresses both give an empty string.
    for (const auto& entry : *interfaces) {
        if (!entry.hardwareAddress.empty()) {
            return entry.hardwareAddress;
        }
    }
    return "";
}

platform::tween::Handle GpuUtil::fade(platform::tween::TweenEngine& tweens,
                                      const std::shared_ptr<Node>& object, double duration,
                                      bool destroy) {
    if (!object) {
        return {};
    }
    // Ends what already runs on the object, so an older tween does not write alpha against the new
    // one.
    tweens.killTweensOf(*object, platform::tween::KillMode::Complete);
    platform::tween::TweenVars vars;
    // The end callback holds the object weakly, so unlike jiggle this call adds no ownership of
    // it.
    vars.onComplete = hideWhenDone(object, destroy, Restore::Alpha);
    return tweens.to(*object, duration, {{"alpha", 0}}, std::move(vars));
}

platform::tween::Handle GpuUtil::shrink(platform::tween::TweenEngine& tweens,
                                        const std::shared_ptr<Node>& object, double duration,
                                        bool destroy) {
    if (!object) {
        return {};
    }
    // The old tweens go first because ending them may still move or scale the object; the pivot is
    // then centred on the state they leave. With the pivot in the middle the object closes on its
    // centre instead of sliding towards a corner.
    tweens.killTweensOf(*object, platform::tween::KillMode::Complete);
    centrePivot(*object);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::BackIn;
    vars.onComplete = hideWhenDone(object, destroy, Restore::Nothing);
    return tweens.to(*object, duration, {{"scaleX", 0}, {"scaleY", 0}}, std::move(vars));
}

platform::tween::Handle GpuUtil::jiggle(platform::tween::TweenEngine& tweens,
                                        const std::shared_ptr<Node>& object, double speed,
                                        int turns, int repeat, double repeatDelay) {
    using platform::tween::TweenSetup;
    // Guards the divisions by speed below; the negated test also catches NaN.
    if (!object || !(speed > 0)) {
        return {};
    }
    tweens.killTweensOf(*object, platform::tween::KillMode::Complete);
    centrePivot(*object);
    // Read after centrePivot, which may have changed y, so the last step returns to where the
    // object rests with its new pivot.
    const double startY = object->y();
    const double startRotation = object->rotation();
    // 15 degrees to either side, in radians.
    constexpr double wobble = std::numbers::pi / 12;
    platform::tween::TimelineVars vars;
    // The random delay keeps objects that are started together from moving in step.
    vars.delay = frame::core::utils::RandomSource::general().next();
    vars.repeat = repeat;
    vars.repeatDelay = repeatDelay;
    // The timeline holds a reference to the node; the call keeps it alive.
    vars.onStart = [keep = object] {};
    platform::tween::Timeline timeline(std::move(vars));
    timeline.append(TweenSetup::to(*object, 0.2 / speed, {{"y", startY - 10}}));
    // Each turn swings to one side and then the other. At speed 1 with three turns a cycle lasts
    // 0.2 + 3 * 0.2 + 0.2 = 1.0; at speed 2 it takes half of that. With no turns only the hop up
    // and down is left.
    for (int i = 0; i < turns; ++i) {
        timeline.append(TweenSetup::to(*object, 0.1 / speed, {{"rotation", -wobble}}));
        timeline.append(TweenSetup::to(*object, 0.1 / speed, {{"rotation", wobble}}));
    }
    // One step for both properties, so the object lands and straightens at the same time, and a
    // repeat starts from the pose the first cycle began with.
    timeline.append(
        TweenSetup::to(*object, 0.2 / speed, {{"y", startY}, {"rotation", startRotation}}));
    return tweens.play(std::move(timeline));
}

std::shared_ptr<platform::gpu::Image> GpuUtil::showArrow(
    platform::tween::TweenEngine& tweens, const platform::gpu::Texture& texture,
    platform::gpu::Point point, float angle, float scale, double period, float distance,
    std::optional<platform::gpu::Point> pivot) {
    auto arrow = platform::gpu::Image::create(texture);
    arrow->setTouchable(false);
    const bool wide = texture.width() > texture.height();
    // Without a given pivot the arrow is pinned by its tail, the middle of the left edge when wide
    // and of the bottom edge when upright, so it points away from the point. A square texture
    // counts as upright.
    const platform::gpu::Point pin =
        pivot  ? *pivot
        : wide ? platform::gpu::Point{0, texture.height() / 2}
               : platform::gpu::Point{texture.width() / 2, texture.height()};
    arrow->setPivotX(pin.x);
    arrow->setPivotY(pin.y);
    arrow->setPosition(point.x, point.y);
    arrow->setRotation(angle);
    arrow->setScale(scale);
    // A zero distance or period gives an arrow that stands still.
    if (distance != 0 && period != 0) {
        // An upright arrow points up at angle 0, a wide one to the right.
        const float dx = wide ? std::cos(angle) : std::sin(angle);
        // Y grows downwards, hence the minus: an upright arrow at angle 0 with distance 20 moves
        // from y to y - 20 and keeps its x.
        const float dy = wide ? std::sin(angle) : -std::cos(angle);
        platform::tween::TweenVars vars;
        // With yoyo the arrow swings out and back between the point and the far end, until its
        // tweens are killed.
        vars.repeat = platform::tween::REPEAT_FOREVER;
        vars.yoyo = true;
        // The tween holds a reference to the image; the call keeps it alive.
        vars.onStart = [keep = std::shared_ptr<Node>(arrow)] {};
        tweens.to(*arrow, period, {{"x", point.x + distance * dx}, {"y", point.y + distance * dy}},
                  std::move(vars));
    }
    // Returned without a parent; the caller adds it to the display tree.
    return arrow;
}

void GpuUtil::playAndDispose(platform::gpu::AnimationClock& clock,
                             const std::shared_ptr<platform::gpu::MovieClip>& clip,
                             std::function<void()> callback) {
    // A null clip returns at once, and the callback is not run.
    if (!clip) {
        return;
    }
    clock.add(clip);
    clip->setCurrentFrame(0);
    clip->play();
    // The clip stores this callback, so a strong pointer in it would form a cycle and the clip
    // would never be freed. The clock is captured as a plain pointer and must outlive the
    // playback.
    std::weak_ptr<platform::gpu::MovieClip> weak = clip;
    platform::gpu::AnimationClock* owner = &clock;
    clip->setOnComplete([weak, owner, callback = std::move(callback)] {
        auto done = weak.lock();
        if (!done) {
            return;
        }
        // The clip leaves the clock before it is disposed, and the caller's callback comes last,
        // so it can start the next step with this clip already gone.
        done->stop();
        owner->remove(*done);
        removeAndDispose(done);
        if (callback) {
            callback();
        }
    });
}

void GpuUtil::addTouchAction(Node& object, TouchActions actions, bool handCursor,
                             bool clearPrevious) {
    // Empty actions change nothing at all: even with clearPrevious set, the old listeners and the
    // cursor stay.
    if (actions.empty()) {
        return;
    }
    if (clearPrevious) {
        // Without this the earlier listeners stay and run alongside the new one.
        object.removeTouchListeners();
    }
    // A plain pointer is enough because the listener is stored on this same object.
    Node* target = &object;
    object.addTouchListener(
        [target, actions = std::move(actions)](platform::gpu::TouchEvent& event) {
            const platform::gpu::Touch* touch = event.getTouch(*target);
            // An event without a touch on the target means that the pointer has left it, which is
            // reported as a roll-out.
            if (touch == nullptr) {
                if (actions.onRollOut) {
                    actions.onRollOut();
                }
                return;
            }
            const std::function<void()>* action = nullptr;
            // A phase without a case leaves action null, and an action the caller did not set is
            // an empty function; the test below skips both.
            switch (touch->phase) {
                case platform::gpu::TouchPhase::Began:
                    action = &actions.onPress;
                    break;
                case platform::gpu::TouchPhase::Ended:
                    action = &actions.onRelease;
                    break;
                case platform::gpu::TouchPhase::Moved:
                    action = &actions.onMove;
                    break;
                case platform::gpu::TouchPhase::Hover:
                    action = &actions.onRollOver;
                    break;
            }
            if (action != nullptr && *action) {
                (*action)();
            }
        });
    object.setUseHandCursor(handCursor);
}

// Restores the transform and the alpha only. Visibility, a colour matrix set by greyOut and touch
// listeners stay as they are.
void GpuUtil::reset(Node& object) {
    object.setRotation(0);
    object.setScaleX(1);
    object.setScaleY(1);
    object.setPivotX(0);
    object.setPivotY(0);
    object.setPosition(0, 0);
    object.setAlpha(1);
}

void GpuUtil::clearTouchActions(Node& object) {
    object.setUseHandCursor(false);
    object.removeTouchListeners();
}

// Only a value that is not an object gives nullopt. Members that are missing or not numbers count
// as 0, so {"x": 5} becomes a rectangle at (5, 0) with no size.
std::optional<platform::gpu::Rectangle> GpuUtil::toRectangle(const nlohmann::json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto number = [&object](const char* key) { return numberField(object, key).value_or(0.0f); };
    return platform::gpu::Rectangle{number("x"), number("y"), number("width"), number("height")};
}

// Follows the same rule as toRectangle: {"y": 7} gives (0, 7).
std::optional<platform::gpu::Point> GpuUtil::toPoint(const nlohmann::json& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto number = [&object](const char* key) { return numberField(object, key).value_or(0.0f); };
    return platform::gpu::Point{number("x"), number("y")};
}

// Unlike in toPoint, a missing coordinate leaves its axis unchanged instead of setting it to 0.
// The offset is added last, even when place is not an object: from (10, 20), {"x": 50} with offset
// (5, 5) gives (55, 25).
void GpuUtil::position(Node& object, const nlohmann::json& place,
                       std::optional<platform::gpu::Point> offset) {
    if (place.is_object()) {
        if (auto x = numberField(place, "x")) {
            object.setX(*x);
        }
        if (auto y = numberField(place, "y")) {
            object.setY(*y);
        }
    }
    if (offset) {
        object.setX(object.x() + offset->x);
        object.setY(object.y() + offset->y);
    }
}

}  // namespace frame::gpu
