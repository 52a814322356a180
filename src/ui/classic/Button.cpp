#include "ui/classic/Button.h"

#include "platform/classic/Stage.h"
#include "ui/classic/DefaultButtonEffects.h"
#include "ui/gpu/UiContext.h"

namespace ui::classic {

using platform::classic::DisplayObject;

std::shared_ptr<IButtonEffects> Button::globalEffect = std::make_shared<DefaultButtonEffects>();

Button::Button(std::shared_ptr<ButtonGraphic> graphic, ClickHandler handler,
               ui::gpu::TextContent label, std::any buttonData, bool clickWhenDisabled, bool sounds,
               std::shared_ptr<IButtonEffects> effect)
    : data(std::move(buttonData)),
      graphic_(std::move(graphic)),
      handler_(std::move(handler)),
      effect_(effect ? std::move(effect) : globalEffect),
      clickWhenDisabled_(clickWhenDisabled),
      defaultY_(graphic_->y) {
    // The graphic is one target: its children take no pointer.
    graphic_->setMouseChildren(false);
    listeners_.add(graphic_->listen(ButtonGraphic::CLICK, [this](platform::mvc::Event&) {
        if (enabled_ || clickWhenDisabled_) {
            if (handler_) {
                ClickHandler run = handler_;
                run(*this);
            }
        }
    }));
    listeners_.add(graphic_->listen(ButtonGraphic::MOUSE_DOWN, [this](platform::mvc::Event&) {
        platform::classic::Stage* stage = graphic_ ? graphic_->stage() : nullptr;
        if (stage == nullptr) {
            return;
        }
        effect_->down(*graphic_);
        releaseWatch_ = stage->listen(ButtonGraphic::MOUSE_UP, [this](platform::mvc::Event&) {
            if (graphic_) {
                effect_->up(*graphic_);
            }
            releaseWatch_.reset();
        });
    }));
    listeners_.add(graphic_->listen(ButtonGraphic::ROLL_OVER, [this](platform::mvc::Event&) {
        if (enabled_) {
            effect_->over(*graphic_);
        } else {
            effect_->setDefaultY(graphic_->y);
        }
    }));
    listeners_.add(graphic_->listen(ButtonGraphic::ROLL_OUT, [this](platform::mvc::Event&) {
        if (enabled_) {
            effect_->out(*graphic_);
        }
    }));
    listeners_.add(graphic_->listen(DisplayObject::REMOVED_FROM_STAGE,
                                    [this](platform::mvc::Event&) { onRemovedFromStage(); }));
    effect_->init(*graphic_, sounds);
    applyLabel(label, true);
}

Button::~Button() {
    stopListening();
}

void Button::applyLabel(const ui::gpu::TextContent& label, bool initial) {
    auto* field =
        graphic_ ? dynamic_cast<ClassicTextField*>(graphic_->getChildByName("label_txt")) : nullptr;
    if (field == nullptr) {
        return;
    }
    if (!label.keyed && !initial && label.text == field->text) {
        return;
    }
    field->selectable = false;
    field->setMouseEnabled(false);
    if (label.keyed) {
        field->key = label.key;
        field->params = label.params;
        field->fitToBox = true;
    }
    field->text = label.resolve();
}

void Button::setLabel(const ui::gpu::TextContent& label) {
    applyLabel(label, false);
}

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_ || !graphic_) {
        return;
    }
    enabled_ = enabled;
    effect_->setEnabled(*graphic_, enabled);
    if (clickWhenDisabled_) {
        graphic_->setMouseEnabled(true);
    }
}

bool Button::visible() const {
    return graphic_ && graphic_->visible;
}

void Button::setVisible(bool visible) {
    if (graphic_) {
        graphic_->visible = visible;
    }
}

DisplayObject* Button::getChildByName(std::string_view name) const {
    return graphic_ ? graphic_->getChildByName(name) : nullptr;
}

void Button::stopListening() {
    releaseWatch_.reset();
    listeners_.clear();
}

void Button::onRemovedFromStage() {
    // Its listeners are running: keep the graphic until they return.
    auto keep = graphic_;
    stopListening();
    graphic_.reset();
}

}  // namespace ui::classic
