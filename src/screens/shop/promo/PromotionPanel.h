// The cross-promotion popup. The rotation of the cross-promotion file is
// held statically for the run (registerPromoData at load); each opening shows
// the current game, and every answer, PLAY or close, moves the rotation on.
// PLAY opens the game's store link (https only) through the app's link
// opener and tells the statistics endpoint.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/assets/ExternalAssetManager.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"
#include "screens/shop/promo/GpuPromotionView.h"
#include "screens/shop/promo/PromoData.h"
#include "ui/panels/Panel.h"

namespace screens::shop::promo {

struct PromotionServices {
    // Opens a link outside the game.
    std::function<void(const std::string& url)> openUrl;
    // "Android", "iOS" or "OtherOS".
    std::function<std::string()> platform;
};

class PromotionPanel : public ui::panels::Panel {
public:
    // The two-letter code that names this game as the source of a visit.
    static constexpr const char* SOURCE_CODE = "vm";
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;

    static void registerPromoData(const nlohmann::json& file);
    static bool hasPromoData();
    static bool isPromoDataReady();
    static PromoPicture* loaderL();
    static PromoPicture* loaderP();
    static PromoData* rotation();
    static void resetStatics();
    // Fetches the cross-promotion file of the init reply as the text asset
    // "promo" and registers it, unless data is there already; a failed fetch
    // registers nothing.
    static void loadCrossPromotion(frame::assets::ExternalAssetManager& assets);
    // Whether a store link may be opened: https with a host.
    static bool isStoreLink(const std::string& url);

    explicit PromotionPanel(PromotionServices services);
    std::string_view className() const override { return "PromotionPanel"; }

    void setPanel() override;
    void onRemovedFromStage() override;
    void onClick(const std::string& key);

    GpuPromotionView* view() const { return view_.get(); }

private:
    PromotionServices services_;
    std::shared_ptr<GpuPromotionView> view_;
    bool answered_ = false;
    platform::mvc::OwnerToken alive_;
};

}  // namespace screens::shop::promo
