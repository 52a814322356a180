/*
 * Opens the window with a renderer that suits the machine, draws frames through an SdlDrawer and
 * feeds pointer events to a stage. open settles the choice of renderer before the object exists,
 * so a constructed window has both handles and owns them until its destructor. Mouse and finger
 * positions go through toStage, which undoes the scaling and centring of the stage in the output.
 * Device resets and window changes instead make the drawer drop or distrust what it holds and mark
 * the stage for redrawing.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/debug/Log.h"

namespace platform::sdl {

namespace {

constexpr std::string_view MODULE = "sdl";

// The hints must be set before the renderer is created, since SDL reads them at that time. The
// second one keeps SDL from showing the window's surface through a 3D texture, which would bring
// GL back in behind the software renderer.
SDL_Renderer* makeSoftware(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// True when the renderer is GL drawn by a CPU rasteriser (llvmpipe and the
// like), which costs far more than SDL's own software renderer.
bool isGlOnSoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters accepts "opengl" as well as "opengles" and "opengles2". A renderer
    // of another kind, or one that can't be queried, counts as not being GL on a CPU.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    // glGetString answers for the current GL context, so this check belongs right after the
    // renderer's creation, while its context is current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return false;
    }
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (text.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options,
                                           std::shared_ptr<FontLibrary> fonts) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        debug::Log::error(MODULE, std::string("video init failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        debug::Log::error(MODULE, std::string("window failed: ") + SDL_GetError());
        return nullptr;
    }
    const char* requested = std::getenv("SDL_RENDER_DRIVER");
    const char* video = SDL_GetCurrentVideoDriver();
    // These two video drivers show nothing on a screen, so an accelerated renderer is not even
    // tried for them.
    bool headless = video != nullptr &&
                    (std::strcmp(video, "dummy") == 0 || std::strcmp(video, "offscreen") == 0);
    bool wantSoftware = options.render == RenderChoice::Software || headless ||
                        (requested != nullptr && std::strcmp(requested, "software") == 0);
    SDL_Renderer* renderer = nullptr;
    if (!wantSoftware) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        // If the renderer can't be queried it is kept; only a known unaccelerated or CPU-drawn one
        // is given up.
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
            ((info.flags & SDL_RENDERER_ACCELERATED) == 0 || isGlOnSoftwareRasteriser(renderer))) {
            // SDL allows one renderer per window, so this one has to go before makeSoftware can
            // create another.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (renderer == nullptr) {
            debug::Log::info(MODULE, "no accelerated renderer; using the software renderer");
        }
    }
    // True both when software was asked for and when the accelerated attempt failed or was
    // rejected.
    bool software = renderer == nullptr;
    if (software) {
        renderer = makeSoftware(window);
    }
    if (renderer == nullptr) {
        debug::Log::error(MODULE, std::string("renderer failed: ") + SDL_GetError());
        // No SdlWindow owns the window yet, so it is destroyed here by hand.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, software, std::move(fonts)));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool software,
                     std::shared_ptr<FontLibrary> fonts)
    : window_(window),
      renderer_(renderer),
      software_(software),
      drawer_(std::make_unique<SdlDrawer>(renderer, std::move(fonts))) {
    // SDL's software renderer draws into the window's own surface, which
    // keeps the last frame, so a small change redraws only its part.
    drawer_->setOutputKept(software_);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr) {
        driverName_ = info.name;
    }
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

SdlWindow::~SdlWindow() {
    // The drawer has to go while its renderer still exists. Left to member destruction it would
    // outlive the renderer, because members are destroyed after this body has run.
    drawer_.reset();
    if (handCursor_ != nullptr) {
        SDL_FreeCursor(handCursor_);
    }
    if (arrowCursor_ != nullptr) {
        SDL_FreeCursor(arrowCursor_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int SdlWindow::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::render(const gpu::Frame& frame) {
    // The output size is asked for on every frame, so a resize takes effect with the next one
    // drawn.
    drawer_->draw(frame, outputWidth(), outputHeight());
    SDL_RenderPresent(renderer_);
}

void SdlWindow::releaseResources() {
    drawer_->releaseAll();
}

// Maps a window position to stage coordinates, with the stage scaled evenly to fit and centred.
// For an 800x600 stage in a 1600x900 output the scale is min(2, 1.5) = 1.5 and offsetX is (1600 -
// 1200) / 2 = 200, so output pixel (800, 450) becomes (400, 300). Positions in the side bars are
// not clamped: pixel x 50 gives -100.
gpu::Point SdlWindow::toStage(float windowX, float windowY, const gpu::Stage& stage) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    float outW = static_cast<float>(outputWidth());
    float outH = static_cast<float>(outputHeight());
    // Window points to output pixels (they differ on high-DPI screens).
    float px = windowX * outW / static_cast<float>(std::max(1, windowWidth));
    float py = windowY * outH / static_cast<float>(std::max(1, windowHeight));
    // A stage without a size would lead to a division by zero, so the output pixels are returned
    // as they are.
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) {
        return {px, py};
    }
    float scale = std::min(outW / stage.stageWidth(), outH / stage.stageHeight());
    float offsetX = (outW - stage.stageWidth() * scale) / 2;
    float offsetY = (outH - stage.stageHeight() * scale) / 2;
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

// Returns true for events that are used up here, including touches that are deliberately ignored.
// Reset and window events return false even though they are acted on, so the caller can handle
// them too.
bool SdlWindow::handleEvent(const SDL_Event& event, gpu::Stage& stage) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse. Those copies are swallowed, since the
            // finger cases below deliver the touch itself, while other real mouse buttons are left
            // to the caller.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return event.button.which == SDL_TOUCH_MOUSEID;
            }
            mouseDown_ = true;
            stage.touch(gpu::TouchPhase::Began, toStage(static_cast<float>(event.button.x),
                                                        static_cast<float>(event.button.y), stage));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return event.button.which == SDL_TOUCH_MOUSEID;
            }
            mouseDown_ = false;
            stage.touch(gpu::TouchPhase::Ended, toStage(static_cast<float>(event.button.x),
                                                        static_cast<float>(event.button.y), stage));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            stage.touch(mouseDown_ ? gpu::TouchPhase::Moved : gpu::TouchPhase::Hover,
                        toStage(static_cast<float>(event.motion.x),
                                static_cast<float>(event.motion.y), stage));
            // During a drag the cursor keeps its shape, even when the pointer passes over other
            // nodes.
            if (!mouseDown_) {
                updateCursor(stage);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One touch at a time: a second finger is ignored while one is down.
            long long finger = static_cast<long long>(event.tfinger.fingerId);
            // activeFinger_ is -1 while no finger is tracked. A finger ignored at its press stays
            // ignored after the tracked one lifts, until it is pressed again.
            if (event.type == SDL_FINGERDOWN) {
                if (activeFinger_ != -1) {
                    return true;
                }
                activeFinger_ = finger;
            } else if (finger != activeFinger_) {
                return true;
            }
            int windowWidth = 1, windowHeight = 1;
            SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
            // SDL gives finger positions as fractions of the window, so they become window points
            // first: 0.5 across a width of 1000 is 500.
            gpu::Point point = toStage(event.tfinger.x * static_cast<float>(windowWidth),
                                       event.tfinger.y * static_cast<float>(windowHeight), stage);
            gpu::TouchPhase phase = event.type == SDL_FINGERDOWN ? gpu::TouchPhase::Began
                                    : event.type == SDL_FINGERUP ? gpu::TouchPhase::Ended
                                                                 : gpu::TouchPhase::Moved;
            if (event.type == SDL_FINGERUP) {
                activeFinger_ = -1;
            }
            stage.touch(phase, point, 0);
            return true;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Uploads are released before the handler runs, so what it restores is not thrown away
            // again.
            drawer_->releaseAll();
            stage.markDirty();
            if (contextLost_) {
                contextLost_();
            }
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The window may no longer show the last frame, so a redraw of just the changed
                // part would not be enough.
                drawer_->invalidate();
                stage.markDirty();
            }
            return false;
        default:
            return false;
    }
}

// A node shows the hand when it or any of its ancestors asks for it, so a label inside a button
// needs no setting of its own. SDL is called only when the answer changes.
void SdlWindow::updateCursor(gpu::Stage& stage) {
    bool hand = false;
    for (gpu::Node* node = stage.hoverTarget(); node != nullptr; node = node->parent()) {
        if (node->useHandCursor()) {
            hand = true;
            break;
        }
    }
    if (hand != handShown_) {
        handShown_ = hand;
        SDL_Cursor* cursor = hand ? handCursor_ : arrowCursor_;
        if (cursor != nullptr) {
            SDL_SetCursor(cursor);
        }
    }
}

int SdlWindow::eventDescriptor() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query and fails the call otherwise.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        // The descriptor belongs to the X connection, so callers may wait on it but must not close
        // it.
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

}  // namespace platform::sdl
