// The framework's push button: a picture that shrinks by scaleWhenDown while
// pressed and triggers when a touch that began on it ends on it. Disabled, it
// shows its disabled picture, or its normal one at half opacity, and takes no
// touches.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"

namespace platform::gpu {

class Button : public Container {
public:
    explicit Button(Texture upState, std::optional<Texture> downState = std::nullopt);
    static std::shared_ptr<Button> create(Texture upState,
                                          std::optional<Texture> downState = std::nullopt);

    enum class State { Up, Down, Disabled };
    State state() const { return state_; }

    const Texture& upState() const { return up_; }
    void setUpState(Texture texture);
    void setDownState(std::optional<Texture> texture);
    void setDisabledState(std::optional<Texture> texture);
    float scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(float scale);
    float alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(float alpha);
    bool enabled() const { return state_ != State::Disabled; }
    void setEnabled(bool enabled);
    void setOnTriggered(std::function<void()> callback) { onTriggered_ = std::move(callback); }
    // The picture, for owners that size or tint it.
    Image& image() { return *image_; }

    Node* hitTest(Point local) override;

protected:
    void handleTouch(TouchEvent& event) override;

private:
    void setState(State state);
    void refresh();

    Texture up_;
    std::optional<Texture> down_;
    std::optional<Texture> disabled_;
    std::shared_ptr<Image> image_;
    float scaleWhenDown_;
    float alphaWhenDisabled_ = 0.5f;
    State state_ = State::Up;
    std::function<void()> onTriggered_;
    // The other children's own place and size while the picture is shrunk.
    struct Pressed {
        std::weak_ptr<Node> node;
        float x;
        float y;
        float scaleX;
        float scaleY;
    };
    std::vector<Pressed> pressed_;
};

}  // namespace platform::gpu
