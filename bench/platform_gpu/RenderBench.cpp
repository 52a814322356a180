/*
 * Times drawing on the software renderer, once for a crowded table and once for a single changing
 * label. Both benchmarks make their renderer through a shared font library, and that same call
 * installs the text measurer, so it comes before any text field is made. Art is loaded once into a
 * manager that lives as long as the process. Each timed iteration changes something on the stage
 * first, because a clean stage would not be drawn again.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"

using namespace platform;
using namespace platform::gpu;

namespace {

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// The library is made on the first call and shared afterwards, while the measurer is installed
// anew on each call, around the same library.
std::shared_ptr<sdl::FontLibrary> fonts() {
    static auto library =
        std::make_shared<sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
    TextMeasurer::install(std::make_shared<sdl::TtfTextMeasurer>(library));
    return library;
}

assets::AssetManager& art() {
    static assets::AssetManager manager(std::make_shared<sdl::SdlImageDecoder>());
    static bool loaded = false;
    // The manager outlives the benchmark that first asks for it, so the flag keeps a repeated run
    // from queueing the files again.
    if (!loaded) {
        manager.enqueue(assetDir() / "cards.png");
        manager.enqueue(assetDir() / "cards.xml");
        manager.enqueue(assetDir() / "embedded" / "loadingL.png");
        manager.loadQueue({});
        loaded = true;
    }
    return manager;
}

}  // namespace

// A game-screen-sized frame on the software renderer: a full-screen
// background, 60 cards, 20 labels and 5 nested containers. Target: < 8 ms.
static void BM_OffscreenFrameFullTable(benchmark::State& state) {
    auto renderer = sdl::OffscreenRenderer::create(1365, 768, fonts());
    auto stage = Stage::create(1365, 768);
    auto background = art().getTexture("loadingL");
    auto cards = art().getTextures("Decks");
    auto face = art().getTexture("CardBg0000");
    // Tested before the textures are dereferenced below, so absent art skips the benchmark with a
    // message instead of crashing.
    if (!renderer || !background || cards.empty() || !face) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    stage->addChild(Image::create(*background));
    Container* parent = stage.get();
    // Each container sits 4 units right and down in its parent, so the innermost is at (20, 20) on
    // the stage. Cards and labels all go into that one and are drawn through five levels.
    for (int depth = 0; depth < 5; ++depth) {
        auto nested = Container::create();
        nested->setPosition(4, 4);
        Container* next = nested.get();
        parent->addChild(nested);
        parent = next;
    }
    for (int i = 0; i < 60; ++i) {
        // Every third card takes a deck texture, 20 of the 60, wrapping round when there are fewer
        // textures; the other 40 share the face.
        auto card =
            Image::create(i % 3 == 0 ? cards[static_cast<size_t>(i) % cards.size()] : *face);
        // Twelve to a row, with rows overlapping: card 59 lands at x 1120, y 220 inside its
        // container.
        card->setPosition(static_cast<float>(20 + (i % 12) * 100),
                          static_cast<float>(100 + (i / 12) * 30));
        parent->addChild(card);
    }
    for (int i = 0; i < 20; ++i) {
        auto label = TextField::create(200, 30, "Label " + std::to_string(i), {"", 18, true});
        label->setColor(0xFFFFFF);
        label->setFilters({TextFilter::dropShadow(1, 45, 0x000000)});
        label->setPosition(static_cast<float>(20 + (i % 5) * 260),
                           static_cast<float>(600 + (i / 5) * 35));
        parent->addChild(label);
    }
    // One untimed frame, so work done at a first draw stays out of the figure.
    stage->render(*renderer);
    float x = 0;
    for (auto _ : state) {
        stage->getChildAt(0)->setX(x);  // something changed, so the frame is drawn
        x = x == 0 ? 1 : 0;
        stage->renderIfDirty(*renderer);
    }
}
BENCHMARK(BM_OffscreenFrameFullTable)->Unit(benchmark::kMillisecond);

// A short label whose text changes every frame: layout, rasterising the new
// line and drawing it. Target: < 200 us.
static void BM_TextLabelChange(benchmark::State& state) {
    auto renderer = sdl::OffscreenRenderer::create(200, 40, fonts());
    auto stage = Stage::create(200, 40);
    auto label = TextField::create(200, 40, "0", {"", 20, true});
    label->setAutoScale(true);
    stage->addChild(label);
    int value = 0;
    for (auto _ : state) {
        // The number only grows, so no iteration repeats an earlier text; it also gets longer, as
        // from 9 to 10.
        label->setText(std::to_string(++value));
        stage->renderIfDirty(*renderer);
    }
}
BENCHMARK(BM_TextLabelChange)->Unit(benchmark::kMicrosecond);
