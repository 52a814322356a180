// The game's executable: opens the window (the software renderer on a
// machine without a GPU), builds the app root and runs the loop until the
// window closes or the app exits.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppRoot.h"
#include "app/SdlEventWait.h"
#include "app/WindowLifecycle.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/SdlMixer.h"
#include "platform/debug/Log.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/MainLoop.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfTextMeasurer.h"

namespace {

// Allocations from this size on get a mapping of their own.
constexpr int LARGE_BUFFER_BYTES = 128 * 1024;

std::filesystem::path fromEnvironment(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    // The log shows what a player would report by default; --verbose adds
    // the debug lines: every message to and from the servers, each texture.
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--verbose" || argument == "-v") {
            verbose = true;
        } else {
            std::fprintf(stderr, "usage: %s [--verbose]\n", argv[0]);
            return 2;
        }
    }
    // Pictures are decoded into large buffers that start-up frees again:
    // given their own mappings they go back to the system when freed, where
    // glibc's rising threshold would leave them as holes in the heap.
    mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER_BYTES);
    platform::debug::Log::setMinimumLevel(verbose ? platform::debug::Level::Debug
                                                  : platform::debug::Level::Info);
    std::error_code error;
    const std::filesystem::path exeDir =
        std::filesystem::weakly_canonical(std::filesystem::path(argv[0]), error).parent_path();

    app::AppOptions options;
    // The build's folder holds the generated assets; the executable sits in
    // src/app below it.
    options.appDir = fromEnvironment("GAME_APP_DIR", exeDir.parent_path().parent_path());
    options.configDir = fromEnvironment("GAME_CONFIG_DIR", options.appDir / "config");
    options.dataDirectory = fromEnvironment("GAME_DATA_DIR", options.appDir / "data");
    std::filesystem::create_directories(options.dataDirectory, error);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::debug::Log::error("main", std::string("SDL: ") + SDL_GetError());
        return 1;
    }
    auto fonts = std::make_shared<platform::sdl::FontLibrary>(options.appDir / "assets" / "fonts" /
                                                              "DejaVuSans.ttf");
    // Text is laid out with the metrics of the font the window draws it in.
    platform::gpu::TextMeasurer::install(std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
    std::unique_ptr<platform::sdl::SdlWindow> window =
        platform::sdl::SdlWindow::open(platform::sdl::SdlWindow::Options{}, fonts);
    if (!window) {
        platform::debug::Log::error("main", "no window could be opened");
        platform::gpu::TextMeasurer::install(nullptr);
        SDL_Quit();
        return 1;
    }
    platform::debug::Log::info("main", "renderer: " + window->driverName());

    platform::runtime::SystemClock clock;
    platform::sdl::SdlTextInput textInput;
    app::AppRoot* rootPointer = nullptr;
    auto wait = std::make_unique<app::SdlEventWait>(
        clock,
        [&](const SDL_Event& event) {
            if (rootPointer == nullptr) {
                return;
            }
            auto& lifecycle = rootPointer->loop().lifecycle();
            if (event.type == SDL_QUIT) {
                rootPointer->loop().quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                app::WindowLifecycle::apply(event.window, lifecycle, rootPointer->gpuStage());
                // The window forgets its last picture on an expose or a resize,
                // so the next frame is drawn whole, not only what changed.
                window->handleEvent(event, rootPointer->gpuStage());
            } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_RIGHT &&
                       event.button.which != SDL_TOUCH_MOUSEID) {
                // A right click opens the context menu, as over any desktop window.
                rootPointer->openContextMenu(window->toStage(static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y),
                                                             rootPointer->gpuStage()));
            } else if (!textInput.handleEvent(event)) {
                window->handleEvent(event, rootPointer->gpuStage());
            }
        },
        window->eventDescriptor());
    options.clock = &clock;
    options.wait = std::move(wait);
    options.renderer = window.get();
    options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
    options.mixer = [] { return std::make_unique<platform::audio::SdlMixer>(); };
    options.stageWidth = static_cast<float>(window->outputWidth());
    options.stageHeight = static_cast<float>(window->outputHeight());

    int status = 0;
    {
        app::AppRoot root(std::move(options));
        rootPointer = &root;
        // The window has dropped every upload; the pictures are read from
        // their files again as they are drawn.
        window->setContextLostHandler([&root] {
            root.assets().restoreTextures();
            root.gpuStage().markDirty();
        });
        root.loop().lifecycle().resize(window->outputWidth(), window->outputHeight());
        if (root.start()) {
            root.loop().run();
        } else {
            status = 1;
        }
        rootPointer = nullptr;
    }
    window.reset();
    platform::gpu::TextMeasurer::install(nullptr);
    SDL_Quit();
    return status;
}
