/*
 * Holds the visual extras of one table: score pop-ups, the stock button, the column hint and the
 * layer of the move animator. The pop-ups live on their own tweens, while the button, hint and
 * animator layer are kept in members until they are replaced or destroy() releases them. The
 * button may be a child of the table's parent and the hint a child of a deck container, so
 * destroy() has to detach them itself before the base class cleans up.
 */
#include "screens/game/table/GpuSolitaireTable.h"

#include "platform/tween/TweenEngine.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "screens/game/transitions/AutomaticTransition.h"
#include "ui/gpu/FontAssets.h"

namespace screens::game::table {

GpuSolitaireTable::GpuSolitaireTable(platform::tween::TweenEngine& tweens) : tweens_(tweens) {
    setName("solitaireTable");
}

GpuSolitaireTable::~GpuSolitaireTable() = default;

std::shared_ptr<platform::gpu::TextField> GpuSolitaireTable::showScore(platform::gpu::Point point,
                                                                       int score) {
    auto text = ui::gpu::FontAssets::createTextField(100, 27, 20, 0xF3E57C,
                                                     ui::gpu::FontAssets::rewardFilters());
    text->setName("scorePopup");
    text->setText("+" + std::to_string(score));
    // Half of the field's width of 100, so the text grows evenly to the left and right while it is
    // scaled.
    text->setPivotX(50);
    text->setPivotY(15);
    text->setPosition(point.x, point.y);
    text->setAlpha(0.3f);
    text->setScale(0.5f);
    addChild(text);
    platform::tween::TweenVars rise;
    rise.ease = platform::tween::Ease::QuadOut;
    rise.owner = &owner();
    tweens_.to(*text, 0.5, {{"y", point.y - 15}, {"alpha", 1}, {"scale", 1.5}}, rise);
    platform::tween::TweenVars fade;
    // The delay equals the length of the first tween, so the fade starts where the rise ended. For
    // a point at y 100 the text climbs to 85 in 0.5 seconds, then to 75 while it vanishes in
    // another 0.3.
    fade.delay = 0.5;
    fade.owner = &owner();
    // Held weakly, so the pending callback does not itself keep a field alive that has already
    // been dropped.
    std::weak_ptr<platform::gpu::TextField> weak = text;
    fade.onComplete = [weak] {
        if (auto field = weak.lock()) {
            field->removeFromParent();
        }
    };
    tweens_.to(*text, 0.3, {{"y", point.y - 25}, {"alpha", 0}}, fade);
    return text;
}

void GpuSolitaireTable::setClickCallBack(std::function<void()> callback) {
    // The button's handler reads this member at each tap, so a later call swaps the action without
    // making a second button.
    clickCallBack_ = std::move(callback);
    if (stockButton_) {
        return;
    }
    stockButton_ = platform::gpu::Button::create(cards::GpuCardSkin::createEmpty());
    stockButton_->setName("stockButton");
    // Sized by scaling the button itself, so its hit test covers the area.
    stockButton_->setWidth(cards::GpuCardSkin::AREA_WIDTH);
    stockButton_->setHeight(cards::GpuCardSkin::AREA_HEIGHT);
    stockButton_->setScaleWhenDown(1);
    stockButton_->setAlpha(0);
    // The table's own y is added because the button goes into the parent's coordinates: a table at
    // y 100 puts it at 107. This is worked out once, so the table has to be in place before the
    // first call.
    stockButton_->setPosition(STOCK_BUTTON_X, y() + STOCK_BUTTON_Y);
    stockButton_->setOnTriggered([this] {
        if (clickCallBack_) {
            // Works on a copy, because the action may lead to destroy() or setClickCallBack(),
            // which would otherwise destroy the function while it runs.
            auto callback = clickCallBack_;
            callback();
        }
    });
    if (parent() != nullptr) {
        parent()->addChild(stockButton_);
    } else {
        addChild(stockButton_);
    }
}

void GpuSolitaireTable::showHint(platform::gpu::Container* deckContainer,
                                 const engine::table::CardList& cards) {
    if (hint_) {
        hint_->destroy();
        hint_.reset();
    }
    // The clip is built from the first two cards, so a shorter list shows nothing; cards after the
    // second are ignored. The old hint is already gone by now, which makes an empty call a plain
    // clear.
    if (deckContainer == nullptr || cards.size() < 2) {
        return;
    }
    hint_ = std::make_shared<cards::HintClip>(cards[0], cards[1], tweens_);
    hint_->setPosition(-5, deckContainer->height() + 20);
    deckContainer->addChild(hint_);
}

void GpuSolitaireTable::setTransition(
    std::shared_ptr<transitions::AutomaticTransition> transition) {
    transition_ = std::move(transition);
    if (transition_) {
        addChild(transition_);
    }
}

void GpuSolitaireTable::updateTransition() {
    if (transition_) {
        addChild(transition_);
    }
}

void GpuSolitaireTable::destroy(bool flag) {
    if (stockButton_) {
        // The handler captures this table, and others may still hold the button through
        // stockButton(), so it is unhooked before the button is let go.
        stockButton_->setOnTriggered({});
        stockButton_->removeFromParent();
        stockButton_.reset();
    }
    clickCallBack_ = nullptr;
    if (hint_) {
        hint_->destroy();
        hint_.reset();
    }
    if (transition_) {
        transition_->removeFromParent();
        transition_.reset();
    }
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::table
