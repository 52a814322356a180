// The GPU container of one deck view. A big-card deck holds, at its origin,
// the empty slot picture and an invisible card-sized area, so that an empty
// deck still has bounds for drop tests; its deck view adds the card views
// above them.
#pragma once

#include "ui/gpu/GpuAbstractView.h"

namespace screens::game::decks {

class DeckView;

class GpuDeckView : public ui::gpu::GpuAbstractView {
public:
    GpuDeckView(DeckView* deckView, bool useSmallCards);

    DeckView* deckView() const { return deckView_; }
    bool useSmallCards() const { return useSmall_; }

protected:
    void drawScreen() override;

private:
    DeckView* deckView_;  // not owned: the deck view owns this container
    bool useSmall_;
};

}  // namespace screens::game::decks
