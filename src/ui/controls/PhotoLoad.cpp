/*
 * Runs one avatar picture request through up to three sources: start() tries the texture cache,
 * then loadPhoto() asks the image loader, and arrived() turns a failure into a single try at the
 * packaged picture. These paths meet in answer(), which caches the texture and calls the owner
 * back. The loader's callbacks hold a watch on loads_, so a late one is dropped, and the two asked
 * flags tell cancel() which names to forget.
 */
#include "ui/controls/PhotoLoad.h"

#include <utility>

#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

namespace {

ui::gpu::ImageLoader* imageLoader() {
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (loader == nullptr) {
        platform::debug::Log::error("PhotoLoad", "no image loader installed: no photo is loaded");
    }
    return loader;
}

}  // namespace

PhotoLoad::~PhotoLoad() {
    cancel();
}

void PhotoLoad::start(Request request, Shown shown) {
    // Must come before request_ is replaced, because cancel() forgets the old loads by the names
    // stored there.
    cancel();
    request_ = std::move(request);
    shown_ = std::move(shown);
    fellBack_ = false;
    askedPhoto_ = false;
    askedFallback_ = false;
    // cancel() has just ended the token; renewing it lets the watches taken from here on hold.
    loads_.renew();
    if (!request_.cacheKey.empty()) {
        if (auto* assets = UiContext::services().assets) {
            if (auto cached = assets->getTexture(request_.cacheKey)) {
                answer(*cached);
                return;
            }
        }
    }
    if (request_.address.empty()) {
        if (request_.emptyFallsBack) {
            // No photo was asked for, so an empty result takes the same road as a failed photo and
            // leads to the fallback.
            arrived(std::nullopt);
        } else {
            // Nothing to load: the avatar keeps its placeholder.
            shown_ = nullptr;
        }
        return;
    }
    loadPhoto();
}

void PhotoLoad::loadPhoto() {
    ui::gpu::ImageLoader* loader = imageLoader();
    if (loader == nullptr) {
        shown_ = nullptr;
        return;
    }
    const platform::mvc::OwnerToken::Watch current = loads_.watch();
    // Set before the call, since a loader that answers inside load() would have arrived() read the
    // flag at once.
    askedPhoto_ = true;
    loader->load(request_.name, request_.address,
                 [this, current](std::optional<platform::gpu::Texture> texture) {
                     // The watch is checked before this is touched, as the callback may outlive
                     // the object.
                     if (current) {
                         arrived(std::move(texture));
                     }
                 });
}

void PhotoLoad::arrived(std::optional<platform::gpu::Texture> texture) {
    if (texture || fellBack_) {
        answer(std::move(texture));
        return;
    }
    // The photo failed: the anonymous picture, once. Should that fail too,
    // the owner hears so and nothing is asked for again.
    fellBack_ = true;
    ui::gpu::ImageLoader* loader = imageLoader();
    if (loader == nullptr) {
        answer(std::nullopt);
        return;
    }
    // With one name for both loads, the failed photo must give the name up first. Clearing the
    // flag leaves the name to askedFallback_ alone, so cancel() forgets it once.
    if (askedPhoto_ && request_.fallbackName == request_.name) {
        loader->forget(request_.name);
        askedPhoto_ = false;
    }
    const platform::mvc::OwnerToken::Watch current = loads_.watch();
    askedFallback_ = true;
    loader->load(request_.fallbackName, ANONYMOUS,
                 [this, current](std::optional<platform::gpu::Texture> anonymous) {
                     if (current) {
                         answer(std::move(anonymous));
                     }
                 });
}

// Takes the callback out of shown_ first, so pending() is already false when the owner hears and
// the callback may call start() again; no member is touched after it. The anonymous picture is
// cached under the key like a photo, but an entry already there is kept.
void PhotoLoad::answer(std::optional<platform::gpu::Texture> texture) {
    Shown shown = std::move(shown_);
    shown_ = nullptr;
    if (texture && !request_.cacheKey.empty()) {
        if (auto* assets = UiContext::services().assets;
            assets && !assets->getTexture(request_.cacheKey)) {
            assets->addTexture(request_.cacheKey, *texture);
        }
    }
    if (shown) {
        shown(std::move(texture));
    }
}

// Also forgets loads that have finished, since the asked flags stay set after an answer. Clearing
// them at the end makes a second call forget nothing more.
void PhotoLoad::cancel() {
    loads_.end();
    shown_ = nullptr;
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (loader != nullptr && askedPhoto_) {
        loader->forget(request_.name);
    }
    if (loader != nullptr && askedFallback_ &&
        !(askedPhoto_ && request_.fallbackName == request_.name)) {
        loader->forget(request_.fallbackName);
    }
    askedPhoto_ = false;
    askedFallback_ = false;
}

}  // namespace ui::controls
