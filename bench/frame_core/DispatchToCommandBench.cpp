#include <benchmark/benchmark.h>

#include <memory>

#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/events/GameEvent.h"
#include "platform/classic/DisplayObject.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"
#include "platform/mvc/Command.h"

namespace {

using frame::core::events::GameEvent;

// What a typical command does before its own work: take the dispatcher and
// the event it was made for.
class CountingCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override {
        core_ = injector.getNamed<platform::mvc::EventDispatcher>("core");
        event_ = injector.event<GameEvent>();
    }
    void execute(platform::mvc::Event& event) override {
        benchmark::DoNotOptimize(core_);
        benchmark::DoNotOptimize(event_);
        benchmark::DoNotOptimize(event.data);
    }

private:
    platform::mvc::EventDispatcher* core_ = nullptr;
    GameEvent* event_ = nullptr;
};

struct Fixture {
    Fixture() {
        commands.registerCommand<CountingCommand>("PreserveUndoCommand");
        frame::core::CoreSetup setup;
        setup.commands = &commands;
        core = std::make_unique<frame::core::ApplicationCore>(stage, std::move(setup));
        // A listener of the type, as the game table has for this request.
        core->addEventListener(GameEvent::PRESERVE_UNDO, [](platform::mvc::Event& event) {
            benchmark::DoNotOptimize(&event);
        });
    }
    platform::classic::Stage stage;
    frame::core::CommandRegistry commands;
    std::unique_ptr<frame::core::ApplicationCore> core;
};

// A request raised on the core: its listener, then a fresh injected command.
void BM_DispatchOnCoreToFreshCommand(benchmark::State& state) {
    Fixture fixture;
    GameEvent event(GameEvent::PRESERVE_UNDO);
    for (auto _ : state) {
        fixture.core->dispatchEvent(event);
    }
}
BENCHMARK(BM_DispatchOnCoreToFreshCommand);

// The same request raised by a view three levels below the stage: taken at
// the stage, a copy announced on the core, then the command.
void BM_DispatchFromStageViewToFreshCommand(benchmark::State& state) {
    Fixture fixture;
    auto panels =
        fixture.core->views().getView<platform::classic::DisplayObjectContainer>("panelsContainer");
    auto& table = panels->addChild(std::make_shared<platform::classic::DisplayObjectContainer>());
    auto& deck = table.addChild(std::make_shared<platform::classic::DisplayObject>());
    for (auto _ : state) {
        GameEvent event(GameEvent::PRESERVE_UNDO);
        deck.dispatchEvent(event);
    }
}
BENCHMARK(BM_DispatchFromStageViewToFreshCommand);

}  // namespace
