// One card on the GPU tree: its back (big cards only, added when the view
// first reaches the stage), its face (shown while the card is face up), the
// select frame and an optional invisible hit area above the card. Deck views
// make and destroy card views at every change of their deck; the move
// animations borrow the face and the back and give them back with fixState.
#pragma once

#include <memory>
#include <string>

#include "engine/table/CardVO.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Image.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::game::cards {

class GpuCardView : public ui::gpu::GpuAbstractView {
public:
    // Made with GpuAbstractView::make<GpuCardView>(card, saloonId, small).
    // A cached face stays in the cache (faceCache Shared); a temporary view
    // asks for a face of its own (Private) so it never takes the face of a
    // card that is on screen.
    enum class FaceCache { Shared, Private };
    GpuCardView(engine::table::CardPtr card, std::string saloonId, bool useSmall = false,
                FaceCache faceCache = FaceCache::Shared);

    const engine::table::CardPtr& card() const { return card_; }
    bool useSmall() const { return useSmall_; }
    const std::shared_ptr<platform::gpu::Container>& skin() const { return skin_; }
    const std::shared_ptr<platform::gpu::Container>& shirt() const { return shirt_; }

    void highlight();
    void dehighlight();
    bool isHighlighted() const { return selectFrame_ != nullptr; }
    void viewVisible() { setVisible(true); }
    void viewInvisible() { setVisible(false); }
    bool skinVis() const;
    void setSkinVis(bool visible);
    // Back and face back at (0, 0) and on top, the back below the face.
    void fixState();
    // An invisible area from the deck's top edge down to this card's top edge.
    void addHitArea(bool on);
    const std::shared_ptr<platform::gpu::Image>& hitArea() const { return hitArea_; }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void onStage() override;

private:
    engine::table::CardPtr card_;
    std::string saloonId_;
    bool useSmall_;
    FaceCache faceCache_;
    std::shared_ptr<platform::gpu::Container> skin_;
    std::shared_ptr<platform::gpu::Container> shirt_;
    std::shared_ptr<platform::gpu::Image> selectFrame_;
    std::shared_ptr<platform::gpu::Image> hitArea_;
    platform::bind::Subscription visibleBinding_;
};

}  // namespace screens::game::cards
