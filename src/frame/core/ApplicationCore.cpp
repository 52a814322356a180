/*
 * Builds the core in three steps and then routes events from two entrances to the same listeners
 * and command map. Shared objects go into the injector first, because the mediator map and the
 * command map both work from it; views follow, then one command mapping and one stage listener for
 * each row of the command table. Events raised on the core enter through dispatchEvent(), those
 * raised by classic nodes through interceptAtStage(). Commands are made by factories when an event
 * arrives, so one may still be unregistered while the core is being built.
 */
#include "frame/core/ApplicationCore.h"

#include <climits>

#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/MediatedViewTable.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Mediator.h"

namespace frame::core {

using platform::classic::Capture;
using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::mvc::Event;

namespace {
constexpr const char* MODULE = "ApplicationCore";
}

// Hands the stage's arrivals and departures to the mediator map.
class ApplicationCore::Mediation final : public platform::classic::StageWatcher {
public:
    explicit Mediation(platform::mvc::MediatorMap& map) : map_(map) {}
    void addedToStage(DisplayObject& node) override { map_.viewAdded(node); }
    void removedFromStage(DisplayObject& node) override { map_.viewRemoved(node); }

private:
    platform::mvc::MediatorMap& map_;
};

// Both maps take injector_ by reference to the member, so it must stay declared before them in the
// class.
ApplicationCore::ApplicationCore(platform::classic::Stage& stage, CoreSetup setup)
    : stage_(stage), setup_(std::move(setup)), commandMap_(injector_), mediatorMap_(injector_) {
    registerModels();
    registerViews();
    registerCommands();
    if (setup_.showLog) {
        stage_.contextMenu().add({SHOW_LOG, setup_.showLog});
    }
}

// Defined here, where Mediation is a complete type, as deleting the unique_ptr to it requires.
ApplicationCore::~ApplicationCore() = default;

// The makers receive a core that is still under construction: no view or command is mapped yet, so
// an event raised from inside a maker can reach listeners but runs no command. mapShared runs
// before publishDispatcher.
void ApplicationCore::registerModels() {
    if (setup_.soundModel) {
        soundModel_ = setup_.soundModel(*this);
        injector_.map(soundModel_.get());
    }
    if (setup_.gameModel) {
        gameModel_ = setup_.gameModel(*this);
        injector_.map(gameModel_.get());
        injector_.mapNamed("appModel", gameModel_.get());
    }
    if (setup_.uiModel) {
        uiModel_ = setup_.uiModel();
        injector_.map(uiModel_.get());
    }
    injector_.map<platform::mvc::EventDispatcher>(this);
    injector_.mapNamed<platform::mvc::EventDispatcher>("core", this);
    injector_.map(this);
    injector_.map(&views_);
    if (setup_.server) {
        server_ = setup_.server();
        injector_.map(server_.get());
    }
    if (setup_.mapShared) {
        setup_.mapShared(injector_);
    }
    if (setup_.publishDispatcher) {
        setup_.publishDispatcher(*this);
    }
}

void ApplicationCore::registerViews() {
    platform::mvc::MediatorFactory mediator = setup_.mediator;
    if (!mediator) {
        mediator = [](platform::mvc::MediatedView& view) {
            return std::make_unique<platform::mvc::Mediator>(view);
        };
    }
    for (std::string_view className : mediatedViewClasses()) {
        mediatorMap_.mapView(std::string(className), mediator);
    }
    // The watcher starts after the classes are mapped and before the layers are attached, so that
    // nodes arriving from here on meet a mediator map that already knows its classes.
    mediation_ = std::make_unique<Mediation>(mediatorMap_);
    stageWatch_ = stage_.watch(*mediation_);

    if (setup_.createGpuLayers) {
        setup_.createGpuLayers(views_);
    }

    classicRoot_ = std::make_shared<DisplayObjectContainer>();
    stage_.addChild(classicRoot_);
    for (const DisplayLayer& layer : DISPLAY_LAYERS) {
        auto container = std::make_shared<DisplayObjectContainer>();
        container->setName(std::string(layer.classicName));
        classicRoot_->addChild(container);
        views_.addView(std::string(layer.classicName), container);
    }
}

void ApplicationCore::registerCommands() {
    for (const CommandRow& row : commandTable()) {
        std::string command(row.command);
        platform::mvc::CommandFactory cached = setup_.commands != nullptr
                                                   ? setup_.commands->find(command)
                                                   : platform::mvc::CommandFactory{};
        // The lambda owns its copy of the factory and is mutable, so createCommand() can fill an
        // empty one through the reference and later events of this row skip the lookup.
        commandMap_.mapEvent(std::string(row.type), [this, command, cached]() mutable {
            return createCommand(command, cached);
        });
        // The capture phase and the highest priority let the core take the event before the
        // stage's other listeners.
        stageListeners_.add(stage_.listen(
            std::string(row.type), [this](Event& event) { interceptAtStage(event); }, Capture::Yes,
            INT_MAX));
    }
}

std::shared_ptr<platform::mvc::Command> ApplicationCore::createCommand(
    const std::string& command, platform::mvc::CommandFactory& cached) {
    if (!cached && setup_.commands != nullptr) {
        // Modules may register after the core is built.
        cached = setup_.commands->find(command);
    }
    if (!cached) {
        // insert() reports true only the first time, so a missing command is logged once however
        // many events or rows ask for it.
        if (reportedMissing_.insert(command).second) {
            platform::debug::Log::debug(MODULE, command + " has no implementation yet");
        }
        return nullptr;
    }
    return cached();
}

bool ApplicationCore::dispatchEvent(Event& event) {
    // The result is fixed before the command runs, so nothing the command does to the event
    // changes what the caller gets.
    bool notStopped = notifyListeners(event);
    if (event.bubbles() && !event.isImmediatePropagationStopped()) {
        commandMap_.execute(event);
    }
    return notStopped;
}

void ApplicationCore::interceptAtStage(Event& event) {
    if (!event.bubbles()) {
        return;
    }
    // Neither the raising node, its containers nor other stage listeners hear it.
    event.stopImmediatePropagation();
    // Cloned after the stop above, so the propagation state is reset for the core's listeners to
    // hear the copy normally. Stopping the copy does not hold back the command, which runs on the
    // raised event.
    std::unique_ptr<Event> copy = event.clone();
    copy->resetPropagation();
    // Such a payload is meant for the command alone: listeners get the copy without data and
    // callback, while the raised event keeps both.
    if (copy->payloadIsForCommand()) {
        copy->data.reset();
        copy->callback = nullptr;
    }
    notifyListeners(*copy);
    commandMap_.execute(event);
}

}  // namespace frame::core
