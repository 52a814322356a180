// The app's window: an SDL window with the accelerated renderer, or SDL's
// software renderer where no accelerated one is usable (on a machine without
// a GPU it is faster and far lighter than GL on a software rasteriser). It
// draws frames and turns mouse and finger events into touches on a stage.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlDrawer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace platform::sdl {

class SdlWindow final : public gpu::Renderer {
public:
    enum class RenderChoice { Automatic, Software };
    struct Options {
        std::string title = "Race Klondike";
        int width = 1365;
        int height = 768;
        RenderChoice render = RenderChoice::Automatic;
    };

    // Initialises SDL video when needed; nullptr when no window can be made.
    static std::unique_ptr<SdlWindow> open(const Options& options,
                                           std::shared_ptr<FontLibrary> fonts);
    ~SdlWindow() override;

    void render(const gpu::Frame& frame) override;
    void releaseResources() override;
    bool isSoftware() const { return software_; }
    const std::string& driverName() const { return driverName_; }
    int outputWidth() const;
    int outputHeight() const;
    // The window system's connection, readable when events arrive; -1 when
    // the video driver does not say (the loop then waits in SDL itself).
    int eventDescriptor() const;

    // Delivers mouse and finger events to the stage as touches; true when the
    // event was one of those. A lost render device releases every upload and
    // calls the context-lost handler, which should restore the textures.
    bool handleEvent(const SDL_Event& event, gpu::Stage& stage);
    gpu::Point toStage(float windowX, float windowY, const gpu::Stage& stage) const;
    void setContextLostHandler(std::function<void()> handler) { contextLost_ = std::move(handler); }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool software,
              std::shared_ptr<FontLibrary> fonts);
    void updateCursor(gpu::Stage& stage);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool software_;
    std::string driverName_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::function<void()> contextLost_;
    long long activeFinger_ = -1;
    bool mouseDown_ = false;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    bool handShown_ = false;
};

}  // namespace platform::sdl
