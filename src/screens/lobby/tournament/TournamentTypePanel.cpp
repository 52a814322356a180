/*
 * Shows the two tournament choices in a GPU view and turns the clicked key into panel events.
 * inject must supply the game model before setPanel builds the view; the view and the header then
 * both report to clickHandler, which asks for this panel's removal. onRemovedFromStage undoes the
 * set-up.
 */
#include "screens/lobby/tournament/TournamentTypePanel.h"

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "services/stats/StatsVars.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::tournament {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;

TournamentTypePanel::TournamentTypePanel() {
    drawBackground = true;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_FADE;
}

void TournamentTypePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void TournamentTypePanel::setPanel() {
    if (gameModel_ == nullptr) {
        platform::debug::Log::error("TournamentTypePanel", "shown without a game model");
        return;
    }
    // The handler holds the panel weakly: the panel owns the view, and a strong pointer stored
    // there would form a cycle.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<TournamentTypePanel>(weak.lock())) {
            alive->clickHandler(key);
        }
    };
    view_ = ui::gpu::GpuAbstractView::make<screens::lobby::pvp::GpuChoicePopupView>(
        "tournamentType", handler, *gameModel_);
    gpuView->contClip().addChild(view_);
    gpuView->setHeader("tourney", handler);
    resize_ = ui::gpu::UiContext::onResize([this] {
        if (view_) {
            view_->redraw();
        }
        if (gpuView) {
            gpuView->redraw();
        }
    });
}

void TournamentTypePanel::clickHandler(const std::string& key) {
    if (dispatcher == nullptr) {
        return;
    }
    // Keeps the panel alive to the end of this method, as REMOVE_PANEL may release its last other
    // owner.
    auto keep = shared_from_this();
    if (key == "close") {
        dispatcher->dispatchEvent(
            UIEvent(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "SaloonsPanel"}}));
        dispatcher->dispatchEvent(UIEvent::withNames(UIEvent::REMOVE_PANEL, {pname()}));
        return;
    }
    // Every key but "close" and "tournament4" means 8.
    const int size = key == "tournament4" ? 4 : 8;
    services::stats::StatsVars::instance().tournament_type = size;
    // The search panel is never open here, so the start follows at once.
    dispatcher->dispatchEvent(
        UIEvent::withNames(UIEvent::REMOVE_PANEL, {"WaitingOpponentsPanel"},
                           std::make_shared<WorldEvent>(WorldEvent::START_TOURNAMENT, size)));
    dispatcher->dispatchEvent(UIEvent::withNames(UIEvent::REMOVE_PANEL, {pname()}));
}

void TournamentTypePanel::onRemovedFromStage() {
    // Dropped first, because the resize callback captures a bare this and uses the view destroyed
    // below.
    resize_ = {};
    if (view_) {
        view_->destroy();
    }
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::tournament
