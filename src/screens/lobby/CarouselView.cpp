/*
 * Turns changes of the model's current saloon into card movement. initialize builds the GPU view,
 * puts the cards in place and then binds setCurrentSaloon, which starts a glide and schedules a
 * snap to the final positions. After an unlock the cards start at the old saloon, and the first
 * change of selection plays the delayed glide, clears the model's oldSaloon and sends the join
 * event. Delayed calls belong to owner_, so removal from the stage cancels them.
 */
#include "screens/lobby/CarouselView.h"

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/LobbyRequests.h"
#include "screens/lobby/SaloonIndex.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using frame::core::events::WorldEvent;
using ui::gpu::UiContext;

namespace {

// Returns -1 for no saloon or one without an index in the model's list; callers then leave the
// cards where they are.
int indexIn(const frame::models::GameModel& model, const frame::vos::SaloonPtr& saloon) {
    if (!saloon) {
        return -1;
    }
    auto index = saloonIndex(saloon->id.get(), model.saloons.get().size());
    return index ? static_cast<int>(*index) : -1;
}

}  // namespace

CarouselView::CarouselView(GpuSalonView& host, LobbyServices services)
    : host_(&host), services_(std::move(services)) {}

CarouselView::~CarouselView() = default;

void CarouselView::inject(const platform::mvc::Injector& injector) {
    ViewBase::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void CarouselView::initialize() {
    if (gameModel_ == nullptr) {
        return;
    }
    view_ = ui::gpu::GpuAbstractView::make<GpuCarouselView>(
        [this](const std::string& id) { onTournamentClick(id); },
        [] { return GpuBackgroundsView::isAssetLoad(); });
    view_->setHost(host_);
    view_->init(gameModel_->saloons.get());

    frame::models::GameModel& model = *gameModel_;
    if (model.oldSaloon.get()) {
        // Set directly and not through setCurrentSaloon, which would use up the unlock delay on
        // the old saloon. The new one then differs from currentSaloon_ and passes the equality
        // test there.
        currentSaloon_ = model.oldSaloon.get();
        delay_ = UNLOCK_DELAY;
        if (auto* tweens = UiContext::services().tweens) {
            platform::mvc::EventDispatcher* core = dispatcher;
            // The two sounds follow the movement: the glide starts after UNLOCK_DELAY at 0.5
            // seconds and, lasting 0.5, ends at 1.0.
            tweens->delayedCall(
                0.5,
                [core] { LobbyRequests::playSound(core, frame::sound::Sounds::SALOONS_SCROLL); },
                {&owner_});
            tweens->delayedCall(
                1.0,
                [core] { LobbyRequests::playSound(core, frame::sound::Sounds::UNLOCK_SALOON); },
                {&owner_});
        }
    } else {
        setCurrentSaloon(model.currentSaloon.get());
    }
    const int index = indexIn(model, currentSaloon_);
    if (index >= 0) {
        // Puts the cards in place without a visible glide when the lobby opens, replacing the one
        // setCurrentSaloon may just have started.
        view_->instantPositionsUpdate(index);
    }
    setBinding<frame::vos::SaloonPtr>(
        model.currentSaloon,
        [this](const frame::vos::SaloonPtr& saloon) { setCurrentSaloon(saloon); });
}

void CarouselView::onAddedToStage() {
    if (view_ && host_ != nullptr) {
        host_->addCarousel(view_);
    }
}

void CarouselView::setCurrentSaloon(const frame::vos::SaloonPtr& saloon) {
    if (gameModel_ == nullptr || !view_ || saloon == currentSaloon_) {
        return;
    }
    // Stored before the index test, so a saloon without an index is still remembered as current.
    currentSaloon_ = saloon;
    const int index = indexIn(*gameModel_, saloon);
    if (index < 0) {
        return;
    }
    view_->smoothPositionsUpdate(index, delay_);
    // A snap left from the previous selection would cut the new glide short.
    snap_.cancel();
    if (auto* tweens = UiContext::services().tweens) {
        // Fires as the glide ends: after 0.5 seconds normally and 1.0 after an unlock. It looks up
        // the index again when it runs, so it uses the selection of that moment.
        snap_ = tweens->delayedCall(Card::GLIDE_SECONDS + delay_,
                                    [this] {
                                        const int now = indexIn(*gameModel_, currentSaloon_);
                                        if (now >= 0 && view_) {
                                            view_->instantPositionsUpdate(now);
                                        }
                                    },
                                    {&owner_});
    }
    if (delay_ > 0) {
        // Reset before the model is written, so that a call coming back through a binding is
        // treated as an ordinary selection. Clearing oldSaloon is also what lets the background
        // panel change its picture.
        delay_ = 0;
        gameModel_->oldSaloon = nullptr;
        currentSaloon_ = gameModel_->currentSaloon.get();
        if (dispatcher != nullptr && currentSaloon_) {
            WorldEvent join(WorldEvent::JOIN_SALOON, currentSaloon_);
            dispatcher->dispatchEvent(join);
        }
    }
}

void CarouselView::onTournamentClick(const std::string& id) {
    if (gameModel_ == nullptr) {
        return;
    }
    const frame::vos::SaloonPtr saloon = gameModel_->currentSaloon.get();
    const auto player = gameModel_->player.get();
    // Clicks count only for the selected saloon; the Play button of a neighbouring card does
    // nothing here.
    if (!saloon || saloon->id.get() != id || !player) {
        return;
    }
    if (player->gameEnabled(saloon->tournament4TimerId.get(), gameModel_->currentServerTime.get(),
                            saloon->tournament4Cooldown.get())) {
        startTournament();
        return;
    }
    // The popup's callback captures the dispatcher and not this view, so it does not depend on the
    // carousel still being there.
    platform::mvc::EventDispatcher* core = dispatcher;
    LobbyRequests::open(core, std::make_shared<WaitOrUnlockPanel>(false, [core] {
                            LobbyRequests::remove(
                                core, {"WaitingOpponentsPanel"},
                                std::make_shared<WorldEvent>(WorldEvent::START_TOURNAMENT, 4));
                        }));
}

void CarouselView::startTournament() {
    // That panel is never open, so the start follows at once.
    LobbyRequests::remove(dispatcher, {"WaitingOpponentsPanel"},
                          std::make_shared<WorldEvent>(WorldEvent::START_TOURNAMENT, 4));
}

void CarouselView::onRemovedFromStage() {
    // Delayed calls are cancelled before the view and the model pointer go, because the snap uses
    // gameModel_ without testing it. Later calls to setCurrentSaloon or onTournamentClick return
    // early on the null model.
    snap_.cancel();
    owner_.destroy();
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    host_ = nullptr;
    gameModel_ = nullptr;
    ViewBase::onRemovedFromStage();
}

}  // namespace screens::lobby
