// The game's artwork: the current saloon's game background (the tile "g" and
// the centre picture "w") and the card atlas "cards", loaded into the shared
// asset manager for each game screen and freed after it. Loads are counted,
// so a second screen that opens while the first one fades out keeps the
// textures that the first one lets go of.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::assets {
class AssetManager;
}

namespace screens::game::host {

class GameArt {
public:
    // Queues packaged paths and calls done once they are in.
    using Loader =
        std::function<void(const std::vector<std::string>& paths, std::function<void()> done)>;

    static constexpr const char* BACKGROUND_ROOT = "assets/backgrounds/game/";
    static constexpr const char* TILE = "g";
    static constexpr const char* PICTURE = "w";
    static constexpr const char* CARD_ATLAS = "cards";
    static constexpr const char* DEFAULT_SALOON = "s1";

    GameArt(platform::assets::AssetManager& assets, Loader loader);

    // The background folder of a saloon id "s1" to "s5"; nothing for any
    // other text, so an id from outside never reaches a path.
    static std::optional<std::string> backgroundFolder(const std::string& saloonId);
    // The packaged files of the card atlas.
    static std::vector<std::string> cardPaths();

    // Loads the saloon's background (the first saloon's for an unknown id)
    // and, when no other screen holds them, the cards; done runs once both
    // are in, possibly before acquire returns.
    void acquire(const std::string& saloonId, std::function<void()> done);
    // Frees the art when no screen holds it any more.
    void release();
    int holders() const { return holders_; }

private:
    platform::assets::AssetManager& assets_;
    Loader loader_;
    int holders_ = 0;
};

}  // namespace screens::game::host
