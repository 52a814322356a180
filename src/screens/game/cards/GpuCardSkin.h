// Card faces and backs for the GPU tree, composed from the pieces of the
// "cards" atlas. The game panel calls init after loading the atlas, each time
// a game screen shows; init starts a fresh cache of big faces. A big face is
// shared: a card view that shows a cached face takes it from whichever view
// showed it before, so each card's face is built once per game screen.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/table/CardVO.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Texture.h"

namespace platform::assets {
class AssetManager;
}
namespace platform::tween {
class TweenEngine;
}

namespace screens::game::cards {

class GpuCardSkin {
public:
    static constexpr float WIDTH = 90;
    static constexpr float HEIGHT = 125;
    // Card-sized invisible areas are one unit larger on every side.
    static constexpr float AREA_WIDTH = WIDTH + 2;
    static constexpr float AREA_HEIGHT = HEIGHT + 2;

    // Reads the texture lists and empties the face cache. The tween engine
    // bakes big faces a little after they are built.
    static void init(platform::assets::AssetManager& assets, platform::tween::TweenEngine& tweens);
    static bool isInitialised();

    // The back of the saloon ("s1" .. "s5"): a container of one image.
    static std::shared_ptr<platform::gpu::Container> createDeck(std::string_view saloonId);
    // The big face; with cache set the cached face of that card when there is one.
    static std::shared_ptr<platform::gpu::Container> createCard(const engine::table::CardVO& card,
                                                                bool cache = true);
    // A new small face, never cached.
    static std::shared_ptr<platform::gpu::Container> createSmallCard(
        const engine::table::CardVO& card);
    // An invisible 92 x 127 image on the shared solid texture.
    static std::shared_ptr<platform::gpu::Image> createBg();
    // The shared solid black texture, asked for at 92 x 127.
    static platform::gpu::Texture createEmpty();
    // Drops the lists and the cache.
    static void clean();

    // The back frame of a saloon id among count backs: the last character's
    // number minus 1, clamped to the list; anything unreadable takes the first.
    static std::size_t backIndex(std::string_view saloonId, std::size_t count);
    // The big picture's frame: value - 2, the ace of diamonds and of spades 13.
    static std::size_t bigPictureIndex(int value, int suit);
    static std::size_t cachedFaces();
    static std::size_t backCount();
};

}  // namespace screens::game::cards
