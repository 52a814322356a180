/*
 * Checks what building and ending an ApplicationCore does to the stage, the injector, the view
 * registry and the two maps. The tests fill a CoreSetup with factories and callbacks that note
 * when they are called, then read the result back through the core's accessors. Some build the
 * core through the fixture, others make a local one because they need their own setup. The last
 * test leaves the core aside and checks which registrations a CommandRegistry refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "frame/core/CommandTable.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/MediatedViewTable.h"
#include "platform/classic/DisplayObject.h"

namespace {

using frame::core::ApplicationCore;
using frame::core::CoreSetup;
using frame::core::DISPLAY_LAYERS;
using frame::core::testing::CoreFixture;
using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::classic::Stage;
using platform::mvc::EventDispatcher;

// The shared objects' classes are only declared where the core is built; a
// stand-in address is enough to check what the injector hands out.
template <typename T>
std::shared_ptr<T> standIn(const std::shared_ptr<int>& owner) {
    // The aliasing constructor shares the int's reference count but points at a T. Whoever keeps
    // the result keeps the int alive, which makes use_count on the int meaningful. The pointer may
    // be compared but not dereferenced.
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

class CoreSetupTest : public CoreFixture {};

TEST_F(CoreSetupTest, RegistersTheSharedObjectsInOrderWithTheCoreAsDispatcher) {
    auto sound = std::make_shared<int>(1);
    auto game = std::make_shared<int>(2);
    auto ui = std::make_shared<int>(3);
    auto server = std::make_shared<int>(4);
    std::vector<std::string> order;
    // Filled by the two model factories, which receive the dispatcher; the UI model and server
    // factories take no argument.
    std::vector<EventDispatcher*> dispatchers;
    CoreSetup setup;
    setup.soundModel = [&](EventDispatcher& core) {
        order.push_back("SoundModel");
        dispatchers.push_back(&core);
        return standIn<frame::sound::SoundModel>(sound);
    };
    setup.gameModel = [&](EventDispatcher& core) {
        order.push_back("GameModel");
        dispatchers.push_back(&core);
        return standIn<frame::models::GameModel>(game);
    };
    setup.uiModel = [&] {
        order.push_back("UIModel");
        return standIn<frame::models::UIModel>(ui);
    };
    setup.server = [&] {
        order.push_back("Server");
        return standIn<online::server::Server>(server);
    };
    setup.publishDispatcher = [&](ApplicationCore& published) {
        // The server is the last of the four objects to be made, so finding it in the injector
        // shows that publishing waits for the registrations. Otherwise \"too early\" lands in the
        // order and the comparison fails.
        order.push_back(published.injector().has<online::server::Server>() ? "published"
                                                                           : "too early");
    };
    setup.createGpuLayers = [&](platform::mvc::ViewRegistry&) { order.push_back("GPU layers"); };
    // The factories and callbacks all run inside this constructor, so order is complete on the
    // next line.
    ApplicationCore core(stage, std::move(setup));

    EXPECT_EQ(order, (std::vector<std::string>{"SoundModel", "GameModel", "UIModel", "Server",
                                               "published", "GPU layers"}));
    // The factories were handed the address of the core while it was still being built, and it
    // must be the same object that the test sees afterwards.
    EXPECT_EQ(dispatchers, (std::vector<EventDispatcher*>{&core, &core}));
    const platform::mvc::Injector& injector = core.injector();
    // The model types are only declared here, so the pointers are compared as plain addresses with
    // the ints behind them.
    EXPECT_EQ(static_cast<void*>(injector.get<frame::sound::SoundModel>()), sound.get());
    EXPECT_EQ(static_cast<void*>(injector.get<frame::models::GameModel>()), game.get());
    EXPECT_EQ(static_cast<void*>(injector.get<frame::models::UIModel>()), ui.get());
    EXPECT_EQ(static_cast<void*>(injector.get<online::server::Server>()), server.get());
    // One core answers to three keys: the dispatcher named \"core\", the unnamed dispatcher and
    // its own class.
    EXPECT_EQ(injector.getNamed<EventDispatcher>("core"), &core);
    EXPECT_EQ(injector.get<EventDispatcher>(), &core);
    EXPECT_EQ(injector.get<ApplicationCore>(), &core);
    EXPECT_EQ(static_cast<void*>(core.gameModel()), game.get());
    // The local variable accounts for one reference and the lambdas capture by reference, adding
    // none. A count of 2 or more therefore means that the core holds one too.
    EXPECT_GE(game.use_count(), 2) << "the core does not keep the game model for the run";
}

TEST_F(CoreSetupTest, BuildsTheSixClassicLayersOnTopOfTheStage) {
    auto existing = std::make_shared<DisplayObject>();
    // With a child already at index 0, the classic root has to land at index 1 to be on top.
    stage.addChild(existing);
    buildCore();

    ASSERT_EQ(stage.numChildren(), 2u);
    EXPECT_EQ(&stage.getChildAt(1), &core->classicRoot()) << "the layers are not on top";
    ASSERT_EQ(core->classicRoot().numChildren(), DISPLAY_LAYERS.size());
    for (size_t i = 0; i < DISPLAY_LAYERS.size(); ++i) {
        const std::string name(DISPLAY_LAYERS[i].classicName);
        auto registered = core->views().getView<DisplayObjectContainer>(name);
        ASSERT_NE(registered, nullptr) << name;
        EXPECT_EQ(&core->classicRoot().getChildAt(i), registered.get())
            << name << " is not at position " << i;
        EXPECT_EQ(registered->name(), name);
        EXPECT_TRUE(registered->onStage());
    }
    // The loop compares the stage with the table itself and would follow a reordered table, so
    // both ends are pinned by name.
    EXPECT_EQ(DISPLAY_LAYERS.front().classicName, "panelsContainer");
    EXPECT_EQ(DISPLAY_LAYERS.back().classicName, "tooltipContainer");
}

TEST_F(CoreSetupTest, GpuRootRegistersItsTwinsBeforeTheClassicLayers) {
    bool classicBefore = true;
    CoreSetup setup;
    setup.createGpuLayers = [&](platform::mvc::ViewRegistry& views) {
        classicBefore = views.hasView("panelsContainer");
        for (const auto& layer : DISPLAY_LAYERS) {
            // An int is enough here, since the test asks the registry for the same type again.
            views.addView(std::string(layer.gpuName), std::make_shared<int>(0));
        }
    };
    ApplicationCore built(stage, std::move(setup));

    EXPECT_FALSE(classicBefore);
    // Six GPU names and six classic names make 12, so neither set may replace the other.
    EXPECT_EQ(built.views().size(), 12u);
    EXPECT_NE(built.views().getView<int>("GPU_topContainer2"), nullptr);
    EXPECT_NE(built.views().getView<DisplayObjectContainer>("topContainer2"), nullptr);
}

TEST_F(CoreSetupTest, MapsEveryRowAndEveryMediatedClass) {
    buildCore();
    // The count catches mappings the table does not list, which the loop below cannot see.
    EXPECT_EQ(core->commandMap().size(), frame::core::commandTable().size());
    for (const auto& row : frame::core::commandTable()) {
        const std::string type(row.type);
        EXPECT_TRUE(core->commandMap().hasEventCommand(type)) << type;
        EXPECT_TRUE(stage.hasCaptureListener(type)) << type << " is not taken at the stage";
    }
    EXPECT_EQ(core->mediatorMap().mappedCount(), frame::core::mediatedViewClasses().size());
    for (std::string_view name : frame::core::mediatedViewClasses()) {
        EXPECT_TRUE(core->mediatorMap().isMapped(name)) << name;
    }
}

TEST_F(CoreSetupTest, CoreLetsGoOfTheStageWhenItEnds) {
    buildCore();
    core.reset();
    EXPECT_FALSE(stage.hasCaptureListener("GameEvent::Reset"));
    // A mapped view arriving later finds no mediation.
    class AlertPanel : public DisplayObjectContainer {
    public:
        // Mediation goes by this name, so a core still listening on the stage would initialise the
        // panel.
        std::string_view className() const override { return "AlertPanel"; }
        void initialize() override { ++initialized; }
        int initialized = 0;
    };
    auto& alert = stage.addChild(std::make_shared<AlertPanel>());
    EXPECT_EQ(alert.initialized, 0);
}

class NoopCommand : public platform::mvc::Command {
public:
    void execute(platform::mvc::Event&) override {}
};

TEST(CommandRegistry, RefusesDuplicatesUnknownNamesAndEmptyFactories) {
    frame::core::CommandRegistry registry;
    registry.registerCommand<NoopCommand>("HintCommand");
    EXPECT_TRUE(registry.has("HintCommand"));
    EXPECT_THROW(registry.registerCommand<NoopCommand>("HintCommand"), std::logic_error);
    // std::invalid_argument derives from std::logic_error, so this check is the stricter one: a
    // plain logic_error, as for a duplicate, would fail it.
    EXPECT_THROW(registry.registerCommandFactory(
                     "HintCommnad", [] { return std::shared_ptr<platform::mvc::Command>(); }),
                 std::invalid_argument)
        << "a misspelt command name was accepted";
    EXPECT_THROW(registry.registerCommandFactory("RedoCommand", nullptr), std::logic_error);
    // The three refused calls must leave the registry as it was, with the first command alone.
    EXPECT_EQ(registry.size(), 1u);
}

}  // namespace
