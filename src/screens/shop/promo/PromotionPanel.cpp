/*
 * Keeps one rotation for the whole program and shows its current game in a popup.
 * loadCrossPromotion fetches the file and passes a parsed object to registerPromoData, which
 * replaces the held rotation. setPanel lends the current picture pair to the view, whose clicks
 * come back to onClick. The first answer may open and report a link, then moves the rotation on
 * and asks for the popup's removal.
 */
#include "screens/shop/promo/PromotionPanel.h"

#include <regex>

#include "frame/context/SetupMap.h"
#include "frame/core/events/RemoteEvent.h"
#include "frame/display/ResizeUtils.h"
#include "platform/debug/Log.h"
#include "services/web/CallsMap.h"
#include "services/web/RemoteRequest.h"

namespace screens::shop::promo {

using nlohmann::json;

namespace {

constexpr const char* MODULE = "promo";

// A function-local static is built at first use, so it does not depend on the order of static
// initialisation. Null means that no rotation is held.
std::unique_ptr<PromoData>& held() {
    static std::unique_ptr<PromoData> rotation;
    return rotation;
}

}  // namespace

void PromotionPanel::registerPromoData(const json& file) {
    held() = std::make_unique<PromoData>(file, frame::display::ResizeUtils::sizeName());
}

// Asks whether both picture objects exist, not whether they have loaded. loaderL and loaderP rely
// on it before they dereference the pair.
bool PromotionPanel::hasPromoData() {
    const PicturePair* pair = held() ? held()->currentPair() : nullptr;
    return pair != nullptr && pair->landscape && pair->portrait;
}

bool PromotionPanel::isPromoDataReady() {
    return held() && held()->isReady();
}

PromoPicture* PromotionPanel::loaderL() {
    return hasPromoData() ? held()->currentPair()->landscape.get() : nullptr;
}

PromoPicture* PromotionPanel::loaderP() {
    return hasPromoData() ? held()->currentPair()->portrait.get() : nullptr;
}

PromoData* PromotionPanel::rotation() {
    return held().get();
}

void PromotionPanel::resetStatics() {
    held().reset();
}

// The whole text must match. The host needs a dot and a last label of two or more letters, so a
// bare name or a numeric address fails, as does a query straight after the host without a slash.
// The length test comes first and keeps the pattern off texts over 2048 characters.
bool PromotionPanel::isStoreLink(const std::string& url) {
    static const std::regex secure(
        "https://[A-Za-z0-9.-]+\\.[A-Za-z]{2,}(:[0-9]{1,5})?(/[^\\s]*)?");
    return url.size() <= 2048 && std::regex_match(url, secure);
}

void PromotionPanel::loadCrossPromotion(frame::assets::ExternalAssetManager& assets) {
    const auto& address = frame::context::SetupMap::CROSS_PROMOTION_ENDPOINT;
    if (hasPromoData() || !address || address->empty()) {
        return;
    }
    // A text asset: five tries on the shared loader, and no earlier "promo" reused.
    assets.createAsset("promo", *address, false, false, frame::assets::ExternalAssetManager::TEXT,
                       [](frame::assets::IAsset& asset) {
                           // The pointer form of any_cast gives null for another type instead of
                           // throwing. A text of exactly 262144 bytes still passes.
                           const auto* text = std::any_cast<std::string>(&asset.data());
                           if (text == nullptr || text->empty() || text->size() > MAX_FILE_BYTES) {
                               platform::debug::Log::warn(MODULE, "no cross-promotion file");
                               return;
                           }
                           // With exceptions turned off, a parse error gives a discarded value,
                           // which is not an object, so the one test below catches it along with
                           // arrays and bare numbers.
                           json file = json::parse(*text, nullptr, false);
                           if (!file.is_object()) {
                               platform::debug::Log::warn(MODULE,
                                                          "the cross-promotion file is not JSON");
                               return;
                           }
                           registerPromoData(file);
                       });
}

PromotionPanel::PromotionPanel(PromotionServices services) : services_(std::move(services)) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
}

void PromotionPanel::setPanel() {
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    view_ = ui::gpu::GpuAbstractView::make<GpuPromotionView>(
        [this, alive](const std::string& key) {
            if (alive) {
                onClick(key);
            }
        },
        held() ? held()->currentPair() : nullptr);
    gpuView->contClip().addChild(view_);
}

void PromotionPanel::onClick(const std::string& key) {
    if (answered_) {
        return;  // the popup closes at its first answer
    }
    answered_ = true;
    PromoData* data = held().get();
    if (key != "close" && data != nullptr) {
        const std::string link = data->storeLink(services_.platform ? services_.platform() : "");
        if (isStoreLink(link)) {
            services_.openUrl(link);
            const std::string& endpoint = services::web::CallsMap::CROSS_PROMO_STATS_ENDPOINT;
            if (!endpoint.empty() && dispatcher != nullptr) {
                auto request = std::make_shared<services::web::RemoteRequest>(endpoint);
                request->setPostParam("from", SOURCE_CODE);
                request->setPostParam("to", link);
                services::web::RemoteCall call{request, [](const std::optional<std::string>&) {},
                                               false};
                frame::core::events::RemoteEvent event(frame::core::events::RemoteEvent::CALL,
                                                       call);
                dispatcher->dispatchEvent(event);
            }
        } else {
            platform::debug::Log::warn(MODULE, "did not open a store link that is not https");
        }
    }
    // Moved on only after storeLink has read the current game; any earlier, PLAY would use the
    // following game's link.
    if (data != nullptr) {
        data->next();
    }
    requestRemoval({pname()});
}

void PromotionPanel::onRemovedFromStage() {
    // Renewed before the view goes, so that the view's click callback no longer reaches this
    // panel.
    alive_.renew();
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::promo
