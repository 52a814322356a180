/*
 * Connects the corner menu to the rest of the game. The constructor makes the GPU view and adds it
 * to the host, inject collects the models, and initialize builds the controls with a callback that
 * leads each item key to onClickControl. There a key becomes an event, a panel, a model change or
 * a service call. The order is constructor, inject, initialize, since the controls are built from
 * the injected models.
 */
#include "screens/game/menu/MenuView.h"

#include <stdexcept>
#include <utility>

#include "frame/context/SetupMap.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/SoundModel.h"
#include "online/relay/Panels.h"
#include "platform/gpu/Container.h"
#include "platform/mvc/Injector.h"
#include "screens/game/menu/GpuMenuView.h"
#include "services/stats/StatsVars.h"
#include "services/web/CallsMap.h"
#include "ui/panels/ExitRequestPanel.h"

namespace screens::game::menu {

using frame::core::events::WorldEvent;

MenuView::MenuView(platform::gpu::Container& host, const MenuServices& services, bool,
                   std::string type)
    : services_(services) {
    view_ = ui::gpu::GpuAbstractView::make<GpuMenuView>(
        std::move(type), services_.openUrl, services_.isFBConnected, services_.privacyUrl);
    host.addChild(view_);
    view_->setX(static_cast<float>(frame::context::SetupMap::device_div()));
}

MenuView::~MenuView() = default;

void MenuView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    soundModel_ = injector.get<frame::sound::SoundModel>();
    // Fails early, because initialize and the click branches dereference these pointers without a
    // test of their own.
    if (gameModel_ == nullptr || soundModel_ == nullptr || dispatcher == nullptr) {
        throw std::logic_error("MenuView needs the game model, the sound model and the core");
    }
}

void MenuView::initialize() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // The GPU view stores this callback and this object owns the GPU view; a weak pointer avoids
    // the ownership cycle.
    view_->initControls(*gameModel_, *soundModel_, [weak](const std::string& key) {
        if (auto self = std::static_pointer_cast<MenuView>(weak.lock())) {
            self->onClickControl(key);
        }
    });
}

void MenuView::onClickControl(const std::string& key) {
    if (gameModel_ == nullptr) {
        return;
    }
    if (key == GpuMenuView::CONTACT) {
        // The catalogue is fetched at the tap, not at construction. Without a provider, a
        // catalogue or a player, the contact item does nothing.
        auto* calls = services_.callsMap ? services_.callsMap() : nullptr;
        const auto& player = gameModel_->player.get();
        if (calls != nullptr && player) {
            calls->contactUs(player->username.get(), player->userId.get());
        }
    } else if (key == GpuMenuView::SETTINGS) {
        online::relay::Panels::add(dispatcher, {{"panel", "SettingsPanel"}});
    } else if (key == GpuMenuView::SOUND || key == GpuMenuView::MUSIC) {
        WorldEvent toggle(key == GpuMenuView::SOUND ? WorldEvent::TOGGLE_SOUND
                                                    : WorldEvent::TOGGLE_MUSIC);
        dispatcher->dispatchEvent(toggle);
        // Follows the dispatch, so changes that listeners make during it are already in the model.
        soundModel_->flush();
    } else if (key == GpuMenuView::AUTO_PLAY) {
        gameModel_->autoPlayEnabled = !gameModel_->autoPlayEnabled.get();
    } else if (key == GpuMenuView::EXIT) {
        // The panel's callback captures the dispatcher instead of this, so confirming works even
        // if the menu has gone by then. The dispatcher itself must outlive the panel.
        platform::mvc::EventDispatcher* core = dispatcher;
        auto panel = std::make_shared<ui::panels::ExitRequestPanel>(
            [core] {
                auto& stats = services::stats::StatsVars::instance();
                // Both marks are set before the event goes out, so its listeners can already read
                // them. Nothing is given up until the panel runs this first callback; the second
                // one is empty and leaves the game as it is.
                stats.user_click_endgame = true;
                stats.user_click_exit = true;
                WorldEvent give(WorldEvent::OPPONENT_WIN, nlohmann::json{{"exit", true}});
                core->dispatchEvent(give);
            },
            [] {});
        auto request = frame::core::events::UIEvent::withPanels(
            frame::core::events::UIEvent::ADD_PANEL, {panel});
        dispatcher->dispatchEvent(request);
    } else if (key == GpuMenuView::LOGOUT) {
        online::relay::Panels::add(dispatcher, {{"panel", "LogoutPanel"}});
    }
}

void MenuView::onRemovedFromStage() {
    // destroy() is called explicitly because dropping the pointer alone would not free a view that
    // the host still shares.
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::game::menu
