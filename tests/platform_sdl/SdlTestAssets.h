// Where the build's generated assets are, for tests that draw real art.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace sdltest {

// GAME_BINARY_DIR must be defined by the build of any target that includes this header.
inline std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// Each call makes a new library; pass one pointer around where measuring and drawing should share
// it.
inline std::shared_ptr<platform::sdl::FontLibrary> fonts() {
    return std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
}

// The queue is loaded before this returns, so callers can ask for textures at once.
inline std::unique_ptr<platform::assets::AssetManager> loadedAssets() {
    auto manager = std::make_unique<platform::assets::AssetManager>(
        std::make_shared<platform::sdl::SdlImageDecoder>());
    manager->enqueue(assetDir() / "cards.png");
    manager->enqueue(assetDir() / "cards.xml");
    manager->enqueue(assetDir() / "main");
    manager->enqueue(assetDir() / "embedded");
    manager->loadQueue({});
    return manager;
}

}  // namespace sdltest
