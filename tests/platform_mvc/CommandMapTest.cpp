/*
 * Covers the map from event types to commands. For each dispatch, execute() asks the mapped
 * factory for a command, offers the event through the injector while the command is injected, and
 * then runs it. Test commands write what they saw into a journal outside themselves, because a
 * command is normally gone once the call returns. Several tests check the injector afterwards,
 * since an event left there would be visible to later, unrelated creations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/Injector.h"

namespace {

using platform::mvc::Command;
using platform::mvc::CommandMap;
using platform::mvc::Event;
using platform::mvc::Injector;

class PingEvent : public Event {
public:
    using Event::Event;
    PLATFORM_EVENT_CLASS(PingEvent)
};

struct Shared {
    int value = 7;
};

// Belongs to the fixture and outlives the commands, so the number created can still be read after
// they are destroyed.
struct Journal {
    std::vector<std::string> steps;
    int created = 0;
};

class RecordingCommand : public Command {
public:
    explicit RecordingCommand(Journal& journal) : journal_(journal) { ++journal_.created; }
    // Notes the event offered at injection, or "-" when there is none, so the journal shows both
    // the order of the steps and what each could reach.
    void inject(const Injector& injector) override {
        shared_ = injector.get<Shared>();
        eventAtInjection_ = injector.event<PingEvent>();
        journal_.steps.push_back(std::string("inject ") +
                                 (eventAtInjection_ != nullptr ? eventAtInjection_->type() : "-"));
    }
    void execute(Event& event) override {
        // A value of -1 marks a command that ran without its injected object.
        journal_.steps.push_back("execute " + event.type() + " shared " +
                                 std::to_string(shared_ != nullptr ? shared_->value : -1));
    }

private:
    Journal& journal_;
    Shared* shared_ = nullptr;
    PingEvent* eventAtInjection_ = nullptr;
};

class CommandMapTest : public ::testing::Test {
protected:
    CommandMapTest() { injector.map(&shared); }

    void mapRecording(const std::string& type) {
        map.mapEvent(type, [this] { return std::make_shared<RecordingCommand>(journal); });
    }

    Shared shared;
    Injector injector;
    // Holds on to the injector above it, which therefore has to be declared first.
    CommandMap map{injector};
    Journal journal;
};

// The same event object is sent twice, and each time a new command has to be made and injected, so
// no state carries over between runs.
TEST_F(CommandMapTest, RunsAFreshInjectedCommandForEveryDispatch) {
    mapRecording("ping");
    PingEvent event("ping");
    EXPECT_TRUE(map.execute(event));
    EXPECT_TRUE(map.execute(event));

    EXPECT_EQ(journal.steps, (std::vector<std::string>{"inject ping", "execute ping shared 7",
                                                       "inject ping", "execute ping shared 7"}));
    EXPECT_EQ(journal.created, 2) << "a command instance was reused";
}

TEST_F(CommandMapTest, OffersTheEventForTheCreationOnly) {
    mapRecording("ping");
    PingEvent event("ping");
    map.execute(event);
    EXPECT_EQ(injector.event<Event>(), nullptr) << "the event stayed in the injector";
}

TEST_F(CommandMapTest, NestedCreationPutsTheOuterEventBack) {
    // A command whose injection raises another mapped event: after the inner
    // command is made, the outer creation still sees its own event.
    std::string seenAfterNested;
    class NestingCommand : public Command {
    public:
        NestingCommand(CommandMap& map, std::string& seen) : map_(map), seen_(seen) {}
        void inject(const Injector& injector) override {
            PingEvent inner("inner");
            // Making the inner command places its event in the injector. The map has to restore
            // the previous event afterwards rather than clear it, or the next line would see
            // "none" instead of "outer".
            map_.execute(inner);
            seen_ = injector.event<Event>() != nullptr ? injector.event<Event>()->type() : "none";
        }
        void execute(Event&) override {}

    private:
        CommandMap& map_;
        std::string& seen_;
    };
    map.mapEvent("outer", [&] { return std::make_shared<NestingCommand>(map, seenAfterNested); });
    mapRecording("inner");

    PingEvent outer("outer");
    map.execute(outer);
    EXPECT_EQ(seenAfterNested, "outer");
    EXPECT_EQ(journal.steps.front(), "inject inner");
}

// Neither a second factory for a type nor a null factory is accepted, and the failed calls leave
// the first mapping as the only one.
TEST_F(CommandMapTest, MappingATypeTwiceIsAStartUpError) {
    mapRecording("ping");
    EXPECT_THROW(mapRecording("ping"), std::logic_error);
    EXPECT_THROW(map.mapEvent("other", nullptr), std::logic_error);
    EXPECT_EQ(map.size(), 1u);
}

// The result tells whether the type is mapped. It is false here, but true in the next test, where
// a factory exists and returns null.
TEST_F(CommandMapTest, TypeWithoutCommandRunsNothing) {
    PingEvent event("unmapped");
    EXPECT_FALSE(map.execute(event));
    EXPECT_TRUE(journal.steps.empty());
}

TEST_F(CommandMapTest, FactoryWithNothingToRunIsNotAnError) {
    map.mapEvent("ping", [] { return std::shared_ptr<Command>(); });
    PingEvent event("ping");
    EXPECT_TRUE(map.execute(event));
}

// The map doesn't swallow the exception, and the event is gone from the injector all the same.
TEST_F(CommandMapTest, FailureInsideACommandReachesTheCaller) {
    class FailingCommand : public Command {
    public:
        void execute(Event&) override { throw std::runtime_error("boom"); }
    };
    map.mapEvent("ping", [] { return std::make_shared<FailingCommand>(); });
    PingEvent event("ping");
    EXPECT_THROW(map.execute(event), std::runtime_error);
    EXPECT_EQ(injector.event<Event>(), nullptr);
}

// Here the exception comes while the event is still on offer, so it has to be withdrawn during
// unwinding and not just on the normal path.
TEST_F(CommandMapTest, FailureInsideAnInjectionLeavesNoEventBehind) {
    class FailingInjection : public Command {
    public:
        void inject(const Injector&) override { throw std::runtime_error("no model"); }
        void execute(Event&) override {}
    };
    map.mapEvent("ping", [] { return std::make_shared<FailingInjection>(); });
    PingEvent event("ping");
    EXPECT_THROW(map.execute(event), std::runtime_error);
    EXPECT_EQ(injector.event<Event>(), nullptr);
}

TEST_F(CommandMapTest, CommandCanOutliveTheCallThroughItsOwnReference) {
    std::shared_ptr<Command> kept;
    class KeepingCommand : public Command {
    public:
        explicit KeepingCommand(std::shared_ptr<Command>& slot) : slot_(slot) {}
        // shared_from_this() works because the factory made the object with make_shared; a command
        // that isn't owned by a shared_ptr would throw here.
        void execute(Event&) override { slot_ = shared_from_this(); }

    private:
        std::shared_ptr<Command>& slot_;
    };
    map.mapEvent("ping", [&] { return std::make_shared<KeepingCommand>(kept); });
    PingEvent event("ping");
    map.execute(event);
    EXPECT_NE(kept, nullptr);
    // A count of one means the command's life now depends on this reference alone.
    EXPECT_EQ(kept.use_count(), 1) << "the map kept a reference to the command";
}

}  // namespace
