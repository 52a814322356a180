// The pictures of the running app: downloaded and packaged pictures are
// decoded by the app's decoder, and the avatars and flags load them through
// the external asset manager. Also the connect prompt that a guest gets for
// a social feature.
#include <memory>
#include <utility>

#include "app/AppRoot.h"
#include "frame/assets/ExternalAssetManager.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/assets/ImageDecoder.h"
#include "platform/debug/Log.h"
#include "ui/gpu/ExternalImageLoader.h"

namespace app {

platform::loader::ImageBytesDecoder AppRoot::pictureDecoder() const {
    std::shared_ptr<platform::assets::ImageDecoder> decoder = options_.decoder;
    if (!decoder) {
        // What runs without a decoder (some tests) shows no picture at all.
        return [](const std::string&) -> std::shared_ptr<platform::gpu::TextureSource> {
            return nullptr;
        };
    }
    return [decoder](const std::string& bytes) { return decoder->decodeBytes(bytes); };
}

void AppRoot::createImageLoader() {
    if (externalAssets_) {
        imageLoader_ = std::make_unique<ui::gpu::ExternalImageLoader>(*externalAssets_);
    }
}

// Title "connect_to_fb_title", body "connect_to_fb_body", the one button "ok"
// starts the social login; closing the alert does nothing more.
void AppRoot::showConnectPrompt() {
    if (!core_) {
        platform::debug::Log::error("AppRoot", "the connect prompt was asked for before the core");
        return;
    }
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "AlertPanel"},
                          {"title", {{"key", "connect_to_fb_title"}}},
                          {"message", {{"key", "connect_to_fb_body"}}},
                          {"buttons", {"ok"}},
                          {"design", "alert_fb_connect"}};
    frame::core::ApplicationCore* core = core_.get();
    request.buttonCallback = [core] {
        frame::core::events::WorldEvent login(frame::core::events::WorldEvent::RE_LOGIN);
        core->dispatchEvent(login);
    };
    frame::core::events::UIEvent event(frame::core::events::UIEvent::ADD_PANEL, std::move(request));
    core_->dispatchEvent(event);
}

}  // namespace app
