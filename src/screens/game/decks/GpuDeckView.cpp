/*
 * Draws a deck's empty place from the slot texture of its size, leaving the picture out if the
 * texture isn't found. Only big decks get the background area, so a small deck has just the slot
 * picture.
 */
#include "screens/game/decks/GpuDeckView.h"

#include "platform/gpu/Image.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::decks {

GpuDeckView::GpuDeckView(DeckView* deckView, bool useSmallCards)
    : deckView_(deckView), useSmall_(useSmallCards) {
    setName("deck");
}

void GpuDeckView::drawScreen() {
    if (auto slot = ui::gpu::UiContext::texture(useSmall_ ? "CardSmallSlot0000" : "CardSlot0000")) {
        auto image = platform::gpu::Image::create(*slot);
        image->setTouchable(false);
        addChild(image);
    }
    if (!useSmall_) {
        addChild(cards::GpuCardSkin::createBg());
    }
}

}  // namespace screens::game::decks
