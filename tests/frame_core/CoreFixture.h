// A core on a stage with recording commands, for the core's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"
#include "platform/mvc/Command.h"

namespace frame::core::testing {

// What the commands and listeners of one test leave behind. Commands and core listeners append to
// the same list, so comparing entries checks their order as well as their number.
struct Journal {
    std::vector<std::string> entries;
    // The last command's view of its run.
    const platform::mvc::Event* executedEvent = nullptr;
    // Set in inject, while executedEvent is set in execute. Both keep just an address, good for
    // comparing with an event the test still holds.
    const platform::mvc::Event* injectedEvent = nullptr;
    platform::mvc::EventDispatcher* injectedCore = nullptr;
    // Stays -1 until a command runs, and goes back to -1 when the event carries no int.
    int data = -1;
};

// Records "<command> <type>", the data (an int) and runs the callback.
class RecordingCommand : public platform::mvc::Command {
public:
    RecordingCommand(Journal& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void inject(const platform::mvc::Injector& injector) override {
        journal_.injectedEvent = injector.event<platform::mvc::Event>();
        journal_.injectedCore = injector.getNamed<platform::mvc::EventDispatcher>("core");
    }
    void execute(platform::mvc::Event& event) override {
        journal_.entries.push_back(name_ + " " + event.type());
        journal_.executedEvent = &event;
        const int* data = event.dataAs<int>();
        journal_.data = data != nullptr ? *data : -1;
        if (event.callback) {
            event.callback();
        }
    }

private:
    Journal& journal_;
    std::string name_;
};

// listenOnCore and layer go through the core, so a test must call buildCore before either of them.
class CoreFixture : public ::testing::Test {
protected:
    // Registers a recording command under the command class name.
    void record(const std::string& command) {
        // The name is captured by value because the factory runs later, when the caller's string
        // may be gone.
        commands.registerCommandFactory(command, [this, command] {
            return std::make_shared<RecordingCommand>(journal, command);
        });
    }

    ApplicationCore& buildCore() {
        CoreSetup setup;
        setup.commands = &commands;
        core = std::make_unique<ApplicationCore>(stage, std::move(setup));
        return *core;
    }

    // Records every event of the type heard on the core.
    void listenOnCore(const std::string& type, int priority = 0) {
        core->addEventListener(
            type,
            [this](platform::mvc::Event& event) {
                journal.entries.push_back("core listener " + event.type());
                // The event belongs to whoever raised it and may be a temporary, so a clone is
                // kept for checks after the dispatch.
                heardOnCore.push_back(event.clone());
            },
            priority);
    }

    platform::classic::DisplayObjectContainer& layer(const std::string& name) {
        auto container = core->views().getView<platform::classic::DisplayObjectContainer>(name);
        EXPECT_NE(container, nullptr) << name << " is not registered";
        return *container;
    }

    platform::classic::Stage stage;
    CommandRegistry commands;
    Journal journal;
    std::vector<std::unique_ptr<platform::mvc::Event>> heardOnCore;
    // Declared last, so it is destroyed first, while the stage and the registry it was given still
    // exist.
    std::unique_ptr<ApplicationCore> core;
};

}  // namespace frame::core::testing
