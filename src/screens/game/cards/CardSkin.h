// The card size of the classic layer; the same as the GPU skin's, read by the
// move animations when they centre a card on its slot.
#pragma once

namespace screens::game::cards {

struct CardSkin {
    static constexpr float WIDTH = 90;
    static constexpr float HEIGHT = 125;
};

}  // namespace screens::game::cards
