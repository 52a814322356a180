/*
 * Builds the world the table tests run in: placeholder textures, a stage, UI services and a drag
 * manager, all driven by clocks that move when a test says so. SetUp installs global UI state that
 * points at the fixture's members, and TearDown must remove it after the tables are gone. Tests
 * then make a table, send touches with tap or drag, and call advance to let tweens and clips run.
 */
#include "TableFixture.h"

#include <cstdio>

#include "ui/gpu/UiContext.h"

namespace tabletest {

using platform::gpu::Point;
using platform::gpu::Texture;
using platform::gpu::TouchPhase;

void addCardArt(platform::assets::AssetManager& assets, std::size_t backs) {
    auto add = [&](const std::string& prefix, std::size_t frames, int w, int h,
                   std::uint32_t argb) {
        for (std::size_t i = 0; i < frames; ++i) {
            char name[64];
            // Frame numbers are padded to four digits from 0, so the 14 frames of "Red" become
            // "Red0000" to "Red0013".
            std::snprintf(name, sizeof name, "%s%04zu", prefix.c_str(), i);
            assets.addTexture(name, Texture::fromColor(w, h, argb));
        }
    };
    add("CardBg", 1, 94, 129, 0xFFFFFFFF);
    add("CardSmallBg", 1, 48, 66, 0xFFFFFFFF);
    add("Red", 14, 76, 78, 0xFFC8202A);
    add("Black", 14, 76, 78, 0xFF1C1C1C);
    add("RedSmall", 13, 24, 30, 0xFFC8202A);
    add("BlackSmall", 13, 24, 30, 0xFF1C1C1C);
    add("Suit", 4, 18, 18, 0xFF808080);
    add("SuitSmall", 4, 30, 30, 0xFF808080);
    add("Decks", backs, 90, 125, 0xFF2A5DB0);
    add("SelectFrame", 1, 102, 137, 0xFFFFD21E);
    add("CardSlot", 1, 90, 125, 0x40FFFFFF);
    add("CardSmallSlot", 1, 48, 66, 0x40FFFFFF);
    add("GameJokerAnimation", 4, 140, 160, 0xFF8E44AD);
    add("GameJokerSmog", 4, 120, 90, 0xD0E8E8E8);
}

void TableFixture::SetUp() {
    assets = std::make_unique<platform::assets::AssetManager>(std::make_shared<NoDecoder>());
    addCardArt(*assets);
    stage = platform::gpu::Stage::create(1365, 768);
    host = platform::gpu::Container::create("host");
    stage->addChild(host);
    ui::gpu::UiServices ui;
    // The services hold plain pointers to objects the fixture owns, so these must live until
    // UiContext::reset() in TearDown.
    ui.assets = assets.get();
    ui.clock = &clock;
    ui.tweens = &tweens;
    ui.dispatcher = &engine.dispatcher;
    ui.root = stage.get();
    ui.animationClock = &animationClock;
    ui.dictionary = [](std::string_view key) -> std::optional<std::string> {
        if (key == "you_need") {
            return "You need";
        }
        return std::nullopt;
    };
    ui::gpu::UiContext::install(std::move(ui));
    screens::game::cards::GpuCardSkin::init(*assets, tweens);
    manager = std::make_shared<screens::game::DragDropManager>(engine.dispatcher, tweens, *stage);
    // services() sets no drag manager, so it is put in the model here, before a test can make a
    // table.
    engine.model.dragManager = manager;
    engine.animator.mode = enginetest::RecordingAnimator::Mode::Manual;
}

void TableFixture::TearDown() {
    // Either table may be absent, since a test makes just those it needs.
    if (opponent) {
        opponent->teardown();
    }
    if (table) {
        table->teardown();
    }
    opponent.reset();
    table.reset();
    // Whatever the tables left scheduled must do nothing now.
    advance(5);
    screens::game::cards::GpuCardSkin::clean();
    ui::gpu::UiContext::reset();
}

void TableFixture::emptyTables() {
    engine.model.playerTableModel = enginetest::emptyTable();
    engine.model.opponentTableModel = enginetest::emptyTable();
}

screens::game::decks::TableServices TableFixture::services() {
    screens::game::decks::TableServices s;
    s.gameModel = &engine.model;
    s.dispatcher = &engine.dispatcher;
    s.tweens = &tweens;
    s.animationClock = &animationClock;
    s.stage = stage.get();
    s.screen = &screen;
    return s;
}

std::shared_ptr<screens::game::table::KlondikeSolitaireTable> TableFixture::makeTable() {
    table = std::make_shared<screens::game::table::KlondikeSolitaireTable>(services(), *host);
    // Setup is a second step after construction. The result is also kept in the fixture, where
    // deck() and TearDown look for it.
    table->initialize();
    return table;
}

std::shared_ptr<screens::game::table::KlondikeSolitaireOpponentTable>
TableFixture::makeOpponentTable() {
    opponent =
        std::make_shared<screens::game::table::KlondikeSolitaireOpponentTable>(services(), *host);
    opponent->initialize();
    return opponent;
}

void TableFixture::advance(double seconds) {
    const double frame = 1.0 / 60;
    double left = seconds;
    // The tolerance keeps rounding left over from the subtractions from adding a tiny extra frame.
    // The last frame is shortened to fit: 0.12 s is 7 full frames and one of about 3 ms.
    while (left > 1e-9) {
        double dt = left < frame ? left : frame;
        tweens.step(dt);
        animationClock.advanceTime(dt);
        // Each frame is rounded to whole milliseconds, so a full one counts 17 and the clock runs
        // slightly ahead of the tweens: 0.1 s gives 6 x 17 = 102 ms.
        clock.advance(static_cast<std::int64_t>(dt * 1000 + 0.5));
        left -= dt;
    }
}

Point TableFixture::centreOf(const platform::gpu::Node& node) const {
    platform::gpu::Rectangle box = node.getBounds(stage.get());
    return {box.x + box.width / 2, box.y + box.height / 2};
}

void TableFixture::tapAt(Point point) {
    stage->touch(TouchPhase::Began, point);
    // Moves the clock alone, so the press lasts 50 ms while tweens and clips stand still.
    clock.advance(50);
    stage->touch(TouchPhase::Ended, point);
}

void TableFixture::tap(const platform::gpu::Node& node) {
    tapAt(centreOf(node));
}

void TableFixture::drag(Point from, Point to, int steps) {
    stage->touch(TouchPhase::Began, from);
    // Starts at 1 so the first move already leaves the press point, and the last has t = 1 at the
    // target. Six steps take 0.1 s. No time passes after the release, so callers must advance to
    // see a drop land.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        stage->touch(TouchPhase::Moved,
                     {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        advance(1.0 / 60);
    }
    stage->touch(TouchPhase::Ended, to);
}

}  // namespace tabletest
