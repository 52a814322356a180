/*
 * Turns a saloon id into a background folder and counts the holders of textures in the shared
 * asset manager. Each acquire adds a holder and passes paths to the loader; the release that
 * brings the count to zero removes the textures.
 */
#include "screens/game/host/GameArt.h"

#include <regex>
#include <utility>

#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"

namespace screens::game::host {

GameArt::GameArt(platform::assets::AssetManager& assets, Loader loader)
    : assets_(assets), loader_(std::move(loader)) {}

std::optional<std::string> GameArt::backgroundFolder(const std::string& saloonId) {
    static const std::regex SALOON(R"(^s[1-5]$)");
    if (!std::regex_match(saloonId, SALOON)) {
        return std::nullopt;
    }
    // Takes the digit alone: "s3" gives "assets/backgrounds/game/3".
    return std::string(BACKGROUND_ROOT) + saloonId.substr(1, 1);
}

std::vector<std::string> GameArt::cardPaths() {
    return {"assets/cards.png", "assets/cards.xml"};
}

void GameArt::acquire(const std::string& saloonId, std::function<void()> done) {
    std::optional<std::string> folder = backgroundFolder(saloonId);
    if (!folder) {
        platform::debug::Log::warn(
            "game", "no background for saloon id '" + saloonId + "'; the first saloon's is shown");
        folder = backgroundFolder(DEFAULT_SALOON);
    }
    std::vector<std::string> paths{*folder};
    // With a holder present the cards are still queued again if the atlas is not in the manager
    // yet.
    if (holders_ == 0 || assets_.getTextureAtlas(CARD_ATLAS) == nullptr) {
        for (auto& path : cardPaths()) {
            paths.push_back(std::move(path));
        }
    }
    // Counted before the loader runs, because done may call release at once.
    ++holders_;
    loader_(paths, std::move(done));
}

void GameArt::release() {
    if (holders_ == 0) {
        return;
    }
    if (--holders_ > 0) {
        return;
    }
    assets_.removeTexture(PICTURE);
    assets_.removeTexture(TILE);
    assets_.removeTextureAtlas(CARD_ATLAS);
}

}  // namespace screens::game::host
