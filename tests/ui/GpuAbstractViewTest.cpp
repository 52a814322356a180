/*
 * Checks when a GPU view's build and stage steps run, what destroying it leaves behind, and how
 * keyed texts are filled in and rendered again after the dictionary changes. The view tests count
 * calls through a small subclass whose build adds one quad, so a child exists as soon as make
 * returns. The text tests write phrases into the fixture's dictionary and read the results back
 * from real text fields.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/gpu/TextField.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/TextContent.h"
#include "ui/gpu/UiContext.h"

using ui::gpu::GpuAbstractView;

namespace {

class CountingView : public GpuAbstractView {
public:
    // The build count lives outside the view because drawScreen runs inside make, before the test
    // holds a pointer to read a member from. The referenced int has to outlive the view.
    explicit CountingView(int& built) : built_(built) {}
    int staged = 0;

protected:
    void drawScreen() override {
        ++built_;
        addChild(platform::gpu::Quad::create(10, 10));
    }
    void onStage() override { ++staged; }

private:
    int& built_;
};

class GpuAbstractViewTest : public uitest::UiFixture {};

TEST_F(GpuAbstractViewTest, BuildRunsAtOnceAndTheStageStepOnceOnFirstArrival) {
    int built = 0;
    auto direct = GpuAbstractView::make<CountingView>(built);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(direct->staged, 0);
    gpuRoot->addChild(direct);
    EXPECT_EQ(direct->staged, 1) << "added to a container on the stage";

    direct->removeFromParent();
    gpuRoot->addChild(direct);
    EXPECT_EQ(direct->staged, 1) << "a re-addition does not run the stage step again";

    auto holder = platform::gpu::Container::create();
    auto nested = GpuAbstractView::make<CountingView>(built);
    holder->addChild(nested);
    EXPECT_EQ(nested->staged, 0);
    gpuRoot->addChild(holder);
    EXPECT_EQ(nested->staged, 1) << "an ancestor joining the stage runs it";
}

TEST_F(GpuAbstractViewTest, DestroyOffStageRemovesChildrenWithoutDisposingThem) {
    int built = 0;
    auto view = GpuAbstractView::make<CountingView>(built);
    // This extra reference keeps the quad alive after the view lets go of it, so its parent can
    // still be read at the end.
    std::shared_ptr<platform::gpu::Node> child = view->childPtrAt(0);
    auto holder = platform::gpu::Container::create();
    holder->addChild(view);
    view->destroy();
    EXPECT_EQ(view->numChildren(), 0u);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(view->staged, 0);
    gpuRoot->addChild(view);
    EXPECT_EQ(view->staged, 0) << "a destroyed view takes no stage step";
    EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace

namespace {

class UiContextTexts : public uitest::UiFixture {};

TEST_F(UiContextTexts, OnlyTheFirstPlaceholderOfEachValueIsFilled) {
    dictionary["twice"] = "%name% and %name%";
    EXPECT_EQ(ui::gpu::UiContext::translate("twice", {{"name", "Ann"}}), "Ann and %name%");
    EXPECT_EQ(ui::gpu::UiContext::translate("absent"), "[absent]");
}

TEST_F(UiContextTexts, RetranslateRendersEveryKeyedFieldWithTheCurrentDictionary) {
    dictionary["ok"] = "OK";
    dictionary["level"] = "Level %n%";
    auto root = platform::gpu::Container::create();
    auto inner = platform::gpu::Container::create();
    root->addChild(inner);
    auto keyed = platform::gpu::TextField::create(100, 20, "");
    ui::gpu::TextContent::ofKey("level", {{"n", "3"}}).applyTo(*keyed);
    inner->addChild(keyed);
    auto plain = platform::gpu::TextField::create(100, 20, "");
    ui::gpu::TextContent::plain("as typed").applyTo(*plain);
    root->addChild(plain);
    ASSERT_EQ(keyed->text(), "Level 3");

    dictionary["level"] = "Niveau %n%";
    // The walk has to go deeper than direct children, since the keyed field sits one level down in
    // inner. The argument n = 3 stays with the field, so only the pattern changes.
    ui::gpu::UiContext::retranslate(*root);
    EXPECT_EQ(keyed->text(), "Niveau 3") << "a nested keyed field kept the old language";
    EXPECT_EQ(plain->text(), "as typed") << "a plain text was translated";
}

}  // namespace
