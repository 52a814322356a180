// The base of the deck views that take touches (columns and the waste): a
// touch on a face-up card is a tap, or a drag once it has moved more than 10
// units from its press point. Taps go to onCardClick; drags show the dragged
// cards as one ghost in the drag manager's layer and end in its onMouseUp.
#pragma once

#include <memory>

#include "platform/gpu/TouchEvent.h"
#include "screens/game/decks/DeckView.h"

namespace screens::game {
class DragDropManager;
}

namespace screens::game::decks {

class TouchableDeckView : public DeckView {
public:
    static constexpr float DRAG_DISTANCE = 10;
    static constexpr double FOLLOW_SECONDS = 0.05;

    TouchableDeckView(DeckContextPtr context, std::string saloonId, float hOffset = 0,
                      float vOffset = 0);

    void destroy() override;
    bool isMoved() const { return isMoved_; }
    const std::shared_ptr<platform::gpu::Image>& dragGhost() const { return ghost_; }
    const engine::table::CardList& moveCards() const { return moveCards_; }

protected:
    void initCard(const std::shared_ptr<cards::GpuCardView>& cardView) override;
    void destroyCard(const std::shared_ptr<cards::GpuCardView>& cardView) override;
    void setTouchHandler(const std::shared_ptr<cards::GpuCardView>& cardView);
    virtual void onMouseOver(cards::GpuCardView& cardView);
    virtual void onMouseOut(cards::GpuCardView& cardView);
    // The cards a drag from this card takes, bottom first.
    virtual engine::table::CardList handleMouseDown(cards::GpuCardView& cardView) = 0;
    virtual void onCardClick(cards::GpuCardView& cardView) = 0;
    DragDropManager* dragManager() const;
    void dispatchCore(platform::mvc::Event& event);

private:
    void onTouch(const std::weak_ptr<cards::GpuCardView>& weakView,
                 platform::gpu::TouchEvent& event);
    void dragStep(cards::GpuCardView& cardView, platform::gpu::Point global);
    void endDrag();
    void abandonDrag();

    platform::gpu::Point clickPosition_;
    bool isMoved_ = false;
    // The card view a touch is down on, until the touch ends.
    std::weak_ptr<cards::GpuCardView> pressed_;
    std::shared_ptr<platform::gpu::Image> ghost_;
    engine::table::CardList moveCards_;
    platform::gpu::Point startPos_;
};

}  // namespace screens::game::decks
