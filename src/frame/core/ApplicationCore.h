// The application core: the one dispatcher every request of the system is
// raised on, and the facade of the MVC layer. It registers the shared
// objects, maps the mediated view classes, builds the six classic display
// layers (and has the GPU root build their twins) and maps the 95 request
// types to their commands.
//
// An event raised on the core reaches its listeners first and its command
// last. A bubbling event of a mapped type raised by a classic node on the
// stage is taken at the stage before any node hears it: the core's listeners
// hear a copy, then the command runs with the raised event itself. Events
// that do not bubble reach listeners only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/bind/Subscription.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatorMap.h"
#include "platform/mvc/ViewRegistry.h"

namespace frame::models {
class GameModel;
class UIModel;
}  // namespace frame::models
namespace frame::sound {
class SoundModel;
}
namespace online::server {
class Server;
}

namespace frame::core {

class ApplicationCore;
class CommandRegistry;

// What the composition root hands the core. The makers run in this order
// during construction; the two models that dispatch get the core. An empty
// maker leaves that object unregistered.
struct CoreSetup {
    std::function<std::shared_ptr<frame::sound::SoundModel>(platform::mvc::EventDispatcher& core)>
        soundModel;
    std::function<std::shared_ptr<frame::models::GameModel>(platform::mvc::EventDispatcher& core)>
        gameModel;
    std::function<std::shared_ptr<frame::models::UIModel>()> uiModel;
    std::function<std::shared_ptr<online::server::Server>()> server;
    // Runs right after the shared objects are registered, before any view or
    // command is mapped: where the root publishes the core as the program's
    // dispatcher for code that is neither a command nor a mediated view.
    std::function<void(ApplicationCore& core)> publishDispatcher;
    // Maps the composition root's further shared objects (timers, ports of
    // other modules) into the injector, before any view or command is mapped.
    std::function<void(platform::mvc::Injector& injector)> mapShared;
    // Where the table's commands come from; it must outlive the core. Null
    // while no command is built.
    const CommandRegistry* commands = nullptr;
    // Builds the GPU twins of the layers and registers each under its GPU name.
    std::function<void(platform::mvc::ViewRegistry& views)> createGpuLayers;
    // The mediator of the mapped view classes; empty for the base mediator,
    // which injects the shared objects and runs the view's initialize().
    platform::mvc::MediatorFactory mediator;
    // The context menu's "Show Log": shows or hides the traffic log.
    std::function<void()> showLog;
};

class ApplicationCore : public platform::mvc::EventDispatcher {
public:
    static constexpr const char* SHOW_LOG = "Show Log";

    // The stage must outlive the core.
    ApplicationCore(platform::classic::Stage& stage, CoreSetup setup);
    ~ApplicationCore() override;

    // Listeners of the type, then, for a bubbling event that no listener
    // stopped immediately, its command.
    bool dispatchEvent(platform::mvc::Event& event) override;
    using platform::mvc::EventDispatcher::dispatchEvent;

    platform::mvc::ViewRegistry& views() { return views_; }
    const platform::mvc::Injector& injector() const { return injector_; }
    const platform::mvc::CommandMap& commandMap() const { return commandMap_; }
    const platform::mvc::MediatorMap& mediatorMap() const { return mediatorMap_; }
    platform::classic::Stage& stage() const { return stage_; }
    // The container of the six classic layers, on top of the stage.
    platform::classic::DisplayObjectContainer& classicRoot() const { return *classicRoot_; }

    frame::sound::SoundModel* soundModel() const { return soundModel_.get(); }
    frame::models::GameModel* gameModel() const { return gameModel_.get(); }
    frame::models::UIModel* uiModel() const { return uiModel_.get(); }
    online::server::Server* server() const { return server_.get(); }

private:
    class Mediation;

    void registerModels();
    void registerViews();
    void registerCommands();
    void interceptAtStage(platform::mvc::Event& event);
    std::shared_ptr<platform::mvc::Command> createCommand(const std::string& command,
                                                          platform::mvc::CommandFactory& cached);

    platform::classic::Stage& stage_;
    CoreSetup setup_;
    platform::mvc::Injector injector_;
    platform::mvc::ViewRegistry views_;
    platform::mvc::CommandMap commandMap_;
    platform::mvc::MediatorMap mediatorMap_;

    std::shared_ptr<frame::sound::SoundModel> soundModel_;
    std::shared_ptr<frame::models::GameModel> gameModel_;
    std::shared_ptr<frame::models::UIModel> uiModel_;
    std::shared_ptr<online::server::Server> server_;

    std::shared_ptr<platform::classic::DisplayObjectContainer> classicRoot_;
    std::unique_ptr<Mediation> mediation_;
    std::unordered_set<std::string> reportedMissing_;
    // Last members: they detach from the stage before anything above goes.
    platform::bind::SubscriptionBag stageListeners_;
    platform::bind::Subscription stageWatch_;
};

}  // namespace frame::core
