// What the game screen's panels and views are handed when they are built:
// the runtime's timers and random source, the game's art, the card tables'
// maker and the two stages whose input the tutorial blocks. The composition
// root makes one and keeps it for the run; tests make their own.
#pragma once

namespace platform::runtime {
class TimerQueue;
}
namespace platform::classic {
class DisplayObjectContainer;
}
namespace platform::gpu {
class Container;
}
namespace frame::core::utils {
class RandomSource;
}

namespace screens::game::host {

class GameArt;
class TableFactory;

struct GameScreenServices {
    platform::runtime::TimerQueue& timers;
    frame::core::utils::RandomSource& random;
    GameArt& art;
    TableFactory& tables;
    // The classic stage whose children the tutorial's joker step cuts off from input.
    platform::classic::DisplayObjectContainer& classicStage;
    // The GPU root that takes touches again when the controls go.
    platform::gpu::Container& gpuRoot;
};

}  // namespace screens::game::host
