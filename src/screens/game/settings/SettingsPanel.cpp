/*
 * Splits the player's stored locale into language and country, offers both in spinner lists, and
 * on acceptance joins the choices again and hands them to the services, the player record, the
 * store and the web API. inject() has to run before setPanel(), which reads the game model. The
 * language list is created before the country list because onAcceptChanges() reads them back as 0
 * and 1. Button presses arrive at onClick(), and once close() has set closed_ further presses do
 * nothing.
 */
#include "screens/game/settings/SettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "frame/models/GameModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/ConfigVO.h"
#include "platform/mvc/Injector.h"
#include "screens/game/settings/GpuSettingsView.h"
#include "services/web/CallsMap.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::settings {

using ui::gpu::UiContext;

namespace {

std::string lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

SettingsPanel::SettingsPanel(const SettingsServices& services, std::function<void()> callBack)
    : services_(services), callBack_(std::move(callBack)) {
    drawBackground = true;
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_NONE;
    view_ = ui::gpu::GpuAbstractView::make<GpuSettingsView>(
        "settings", ui::gpu::TextContent::ofKey("settings"));
    gpuView->contClip().addChild(view_);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    // Stops here with a clear error, since setPanel() and onAcceptChanges() use the pointer
    // without checking it.
    if (gameModel_ == nullptr) {
        throw std::logic_error("SettingsPanel needs the game model");
    }
}

void SettingsPanel::setPanel() {
    std::string language;
    if (const auto& player = gameModel_->player.get()) {
        language = player->language.get();
    }
    // "en_US" gives language "en" and country "us". Without an underscore the whole text is the
    // language and the country stays empty, and an empty country that matches no entry leaves the
    // country list on its first row.
    const auto split = language.find('_');
    lang_ = language.substr(0, split);
    country_ = split == std::string::npos ? std::string() : lower(language.substr(split + 1));

    // The handler is given to buttons inside views the panel owns, so a strong pointer here would
    // form a cycle and keep the panel alive. The panel must already be held by a shared_ptr.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto press = [weak](const std::string& key) {
        if (auto self = std::static_pointer_cast<SettingsPanel>(weak.lock())) {
            self->onClick(key);
        }
    };
    const float bodyWidth = view_->size().width;
    for (const auto& [key, x] :
         {std::pair{"select_language", 20.0f}, std::pair{"select_flag", 385.0f}}) {
        // Outlined like the popup's title: white alone is lost on the light body.
        auto caption = ui::gpu::FontAssets::createTextField(350, 50, 35, 0xFFFFFF,
                                                            ui::gpu::FontAssets::headersFilters());
        caption->setText(UiContext::translate(key));
        caption->setKey(key);
        caption->setPosition(x, 160);
        view_->addChild(caption);
    }
    view_->initButtons({"ok"}, press);
    const platform::gpu::Point close = view_->getCloseBtnCrd();
    gpuView->setCloseBtn(*view_, {close.x - 20, close.y}, press);

    std::vector<ListEntry> languages;
    for (const auto& code : gameModel_->locales.get()) {
        languages.push_back({UiContext::translate("lang_" + code), code});
    }
    view_->createComboBox(LANGUAGE, lang_, std::move(languages), {20, 220});
    std::vector<ListEntry> countries;
    for (const auto& row : frame::vos::ConfigVO::flags()) {
        // Lowered like country_ above, because createComboBox() compares the two exactly and "US"
        // would not match "us".
        countries.push_back({std::string(row.Name), lower(std::string(row.Code))});
    }
    view_->createComboBox(COUNTRY, country_, std::move(countries), {385, 220});
    (void)bodyWidth;
}

void SettingsPanel::onClick(const std::string& key) {
    if (closed_) {
        return;
    }
    if (key == "close") {
        close();
    } else {
        // Every key other than "close" accepts the changes; "ok" is the one created in setPanel().
        onAcceptChanges();
    }
}

void SettingsPanel::onAcceptChanges() {
    const std::string selectedLang = view_->getSelectionBy(0);
    const std::string selectedCountry = view_->getSelectionBy(1);
    // An empty selection means the list had nothing to give, so the value read in setPanel() is
    // kept.
    if (!selectedLang.empty()) {
        lang_ = selectedLang;
    }
    if (!selectedCountry.empty()) {
        country_ = selectedCountry;
    }
    // Language "en" and country "us" are stored as "en_us"; setPanel() can split this form again.
    const std::string language = lang_ + "_" + country_;
    services_.setLanguage(lang_);
    const auto& player = gameModel_->player.get();
    if (player) {
        player->language = language;
    }
    if (!services_.isFBConnected()) {
        if (auto* storage = services_.storage()) {
            storage->data()["loc"] = language;
            storage->flushData();
        }
    }
    if (auto* calls = services_.callsMap()) {
        calls->changeLocale(lang_, country_);
    }
    if (player) {
        ui::controls::GpuAvatarGame::clean(player->userId.get());
    }
    close();
}

void SettingsPanel::close() {
    closed_ = true;
    // Holds the panel until the method ends, because the removal may drop the last other reference
    // while callBack_ is still to be read.
    auto self = shared_from_this();
    requestRemoval({pname()});
    // The member is emptied before the call, so the callback cannot run a second time even if it
    // leads back here.
    if (auto call = std::exchange(callBack_, nullptr)) {
        call();
    }
}

void SettingsPanel::onRemovedFromStage() {
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace screens::game::settings
