// A classic button over an interactive display object: a label, an enabled
// state, a click handler and a visual effect. No flow of the system shows
// one; the world's start installs the solitaire effect as the global effect
// every later button takes.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/mvc/EventDispatcher.h"
#include "ui/classic/ButtonGraphic.h"
#include "ui/classic/IButtonEffects.h"
#include "ui/gpu/TextContent.h"

namespace ui::classic {

class Button : public platform::mvc::EventDispatcher {
public:
    using ClickHandler = std::function<void(Button&)>;

    // A DefaultButtonEffects from program start.
    static std::shared_ptr<IButtonEffects> globalEffect;

    Button(std::shared_ptr<ButtonGraphic> graphic, ClickHandler handler,
           ui::gpu::TextContent label = {}, std::any data = {}, bool clickWhenDisabled = false,
           bool sounds = true, std::shared_ptr<IButtonEffects> effect = nullptr);
    ~Button() override;

    void setLabel(const ui::gpu::TextContent& label);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    platform::classic::DisplayObject* getChildByName(std::string_view name) const;
    double defaultY() const { return defaultY_; }
    ButtonGraphic* graphics() const { return graphic_.get(); }
    IButtonEffects& effect() const { return *effect_; }
    std::any data;

    void onRemovedFromStage();

private:
    void applyLabel(const ui::gpu::TextContent& label, bool initial);
    void stopListening();

    std::shared_ptr<ButtonGraphic> graphic_;
    ClickHandler handler_;
    std::shared_ptr<IButtonEffects> effect_;
    bool enabled_ = true;
    bool clickWhenDisabled_;
    double defaultY_;
    platform::bind::SubscriptionBag listeners_;
    platform::bind::Subscription releaseWatch_;
};

}  // namespace ui::classic
