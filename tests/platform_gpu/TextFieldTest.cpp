/*
 * Lays out text fields with a fixed-width metric, so that sizes, wrapping and alignment can be
 * worked out by hand. A field's layout is asked for again after each setter, since text, box,
 * alignment and auto-scale all feed into it. The measurer is shared by the whole process, so the
 * test that installs another one puts the fixed one back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextMeasurer.h"

using namespace platform::gpu;

// The null backend's metric: 0.6 of the size per character, lines 1.2 sizes.

TEST(TextFieldLayout, AutoScaleShrinksAPointAtATimeUntilTheTextFits) {
    auto field = TextField::create(100, 20, "ABCDEFGHIJ", {"Font", 20, true});
    EXPECT_FLOAT_EQ(field->layout().format.size, 20) << "auto-scale is off by default";
    // At 17 the ten letters need 10 x 0.6 x 17 = 102 units, too wide for 100. At 16 they need 96,
    // and the line is 19.2 high, which fits 20.
    field->setAutoScale(true);
    EXPECT_FLOAT_EQ(field->layout().format.size, 16) << "16 is the first size 10 letters fit";
    EXPECT_FLOAT_EQ(field->format().size, 20) << "the asked size is kept";
    field->setText("AB");
    EXPECT_FLOAT_EQ(field->layout().format.size, 16) << "20 is too tall for a 20-unit box";
    // A line at size 20 is 24 high, so height alone held the size down; with 30 units the asked
    // size returns.
    field->setHeight(30);
    EXPECT_FLOAT_EQ(field->layout().format.size, 20);
}

TEST(TextFieldLayout, WrapsAtSpacesAndAlignsEachLine) {
    auto field = TextField::create(40, 40, "aa bb cc", {"Font", 10, false});
    const TextLayout& layout = field->layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "aa bb");
    EXPECT_EQ(layout.lines[1].text, "cc");
    EXPECT_FLOAT_EQ(layout.lines[0].x, 5) << "centred: (40 - 30) / 2";
    EXPECT_FLOAT_EQ(layout.lines[1].x, 14);
    EXPECT_FLOAT_EQ(layout.lines[0].y, 8) << "centred vertically: (40 - 24) / 2";

    // "cc" is 12 wide, so its right-aligned start is 40 - 12 = 28.
    field->setHAlign(HAlign::Right);
    field->setVAlign(VAlign::Top);
    EXPECT_FLOAT_EQ(field->layout().lines[1].x, 28);
    EXPECT_FLOAT_EQ(field->layout().lines[0].y, 0);
    field->setText("one\ntwo");
    EXPECT_EQ(field->layout().lines.size(), 2u) << "explicit line breaks are kept";
}

TEST(TextFieldLayout, KeepsKeyParametersAndFiltersForReaders) {
    auto field = TextField::create(100, 20);
    field->setText("You need 3");
    field->setKey("you_need");
    field->setParams({{"n", "3"}});
    // Filters must reach the layout in the order given, because that is where a renderer would
    // find them; the glow is second.
    field->setFilters({TextFilter::dropShadow(1, 45, 0x000000), TextFilter::glow(0, 1, 2, 2, 3)});
    EXPECT_EQ(field->key(), "you_need");
    EXPECT_EQ(field->params().at("n"), "3");
    ASSERT_EQ(field->layout().filters.size(), 2u);
    EXPECT_EQ(field->layout().filters[1].kind, TextFilter::Kind::Glow);
}

TEST(TextFieldLayout, ResizingTheBoxDoesNotScale) {
    auto field = TextField::create(100, 20, "x");
    // Unlike a quad, whose width setter changes its scale, a field gets a wider box and its
    // letters keep their size.
    field->setWidth(200);
    EXPECT_FLOAT_EQ(field->scaleX(), 1);
    EXPECT_FLOAT_EQ(field->width(), 200);
}

TEST(TextFieldLayout, ChangingTheTextDirtiesTheStageAndEmptyTextDrawsNothing) {
    auto stage = Stage::create(100, 100);
    auto field = TextField::create(100, 20);
    stage->addChild(field);
    EXPECT_TRUE(stage->collectFrame().empty());
    stage->markDirty();
    stage->collectFrame();
    // A renderer that ignores the frame is enough here: rendering leaves the stage clean, so the
    // dirty flag checked next comes from setText.
    struct Quiet : Renderer {
        void render(const Frame&) override {}
    } renderer;
    stage->render(renderer);
    field->setText("7");
    EXPECT_TRUE(stage->isDirty());
    auto commands = stage->collectFrame();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(commands[0].text->lines[0].text, "7");
}

TEST(TextMeasurerInstall, AnInstalledMeasurerIsUsedAndNullRestoresTheFixedOne) {
    // Its widths are far from the fixed metric's: "ab" gives 200 here but 2 x 0.6 x 10 = 12 under
    // the fixed one, so the result tells which measurer was used.
    struct Wide : TextMeasurer {
        float lineWidth(const TextFormat&, std::string_view line) const override {
            return 100.0f * static_cast<float>(line.size());
        }
        float lineHeight(const TextFormat&) const override { return 1; }
    };
    TextMeasurer::install(std::make_shared<Wide>());
    auto field = TextField::create(1000, 10, "ab");
    EXPECT_FLOAT_EQ(field->layout().lines[0].width, 200);
    // Without this, later text tests in the same process would be measured by Wide and fail.
    TextMeasurer::install(nullptr);
    EXPECT_FLOAT_EQ(TextMeasurer::current().lineWidth({"", 10, false}, "ab"), 12);
}
