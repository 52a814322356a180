// The one drag-and-drop manager of the game, held by the game model as
// dragManager. The player's table registers its foundations and columns as
// drop targets and gives the manager the GPU drag layer in which the drag
// ghost moves; the touchable deck views run the hit test on every drag step
// and hand the end of a drag to onMouseUp, which drops the cards on the
// accepting target (the decks change, the move is scored and reported) or
// sends the ghost back. The drop and the return lock the GPU stage.
//
// It keeps the namespace the game model declares it in.
#pragma once

#include <memory>
#include <vector>

#include "engine/table/CardVO.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "platform/tween/Owner.h"

namespace platform::gpu {
class Stage;
}
namespace platform::mvc {
class EventDispatcher;
}
namespace platform::tween {
class TweenEngine;
}
namespace screens::game::decks {
class DeckView;
}

namespace screens::game {

class DragDropManager {
public:
    static constexpr float DROP_SECONDS = 0.1f;
    static constexpr float RETURN_SECONDS = 0.25f;

    // The core dispatcher takes the drop's events; the stage is locked
    // against touches while a drop or a return glides.
    DragDropManager(platform::mvc::EventDispatcher& dispatcher,
                    platform::tween::TweenEngine& tweens, platform::gpu::Stage& stage);
    ~DragDropManager();
    DragDropManager(const DragDropManager&) = delete;
    DragDropManager& operator=(const DragDropManager&) = delete;

    void addDropTarget(const std::shared_ptr<decks::DeckView>& target);
    // Forgets every drop target (a new deal).
    void reset();
    std::size_t dropTargetCount() const { return targets_.size(); }
    // The hit test of a drag step; point in the drag layer's coordinates.
    bool checkHitDeck(platform::gpu::Point point, const engine::table::CardList& cards);
    std::shared_ptr<decks::DeckView> activeTarget() const { return active_.lock(); }
    // The end of a drag: drop on the active target or send the ghost back.
    void onMouseUp(const std::shared_ptr<platform::gpu::Image>& ghost,
                   const std::shared_ptr<decks::DeckView>& source,
                   const engine::table::CardList& cards, platform::gpu::Point startPos);

    bool isDragging() const { return dragging_; }
    void setIsDragging(bool dragging) { dragging_ = dragging; }
    // True while a drop or a return glides.
    bool isBusy() const { return busy_; }

    const std::shared_ptr<platform::gpu::Container>& gpuContainer() const { return gpuContainer_; }
    void setGpuContainer(std::shared_ptr<platform::gpu::Container> container);
    // Takes the drag layer off its parent and forgets it; a drop or a return
    // still gliding is cancelled (the decks stay as they are) and the stage
    // takes touches again.
    void removeContainer();

private:
    bool accepts(const decks::DeckView& target, const engine::table::CardList& cards) const;
    void drop(const std::shared_ptr<platform::gpu::Image>& ghost,
              const std::shared_ptr<decks::DeckView>& source,
              const std::shared_ptr<decks::DeckView>& target, const engine::table::CardList& cards);
    void sendBack(const std::shared_ptr<platform::gpu::Image>& ghost,
                  const std::shared_ptr<decks::DeckView>& source, platform::gpu::Point startPos);
    void lock(bool locked);

    platform::mvc::EventDispatcher& dispatcher_;
    platform::tween::TweenEngine& tweens_;
    platform::gpu::Stage& stage_;
    std::vector<std::weak_ptr<decks::DeckView>> targets_;
    std::weak_ptr<decks::DeckView> active_;
    std::shared_ptr<platform::gpu::Container> gpuContainer_;
    // The drag layer's scheduled work: a new token per drag layer.
    std::unique_ptr<platform::tween::Owner> owner_;
    bool dragging_ = false;
    bool busy_ = false;
};

}  // namespace screens::game
