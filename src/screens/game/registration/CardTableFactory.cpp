/*
 * Creates the card tables and wraps them in adapters, so the game screen sees only the host
 * interfaces. attach must supply the dispatcher and model before a table is made, because
 * tableServices passes both on. The factory also passes itself to the tables as their screen
 * state, through which they can read whether the art is loaded and the server connected. Drag
 * queries go to the model's current drag manager and give a neutral answer when there is none.
 */
#include "screens/game/registration/CardTableFactory.h"

#include <stdexcept>
#include <utility>

#include "frame/models/GameModel.h"
#include "platform/gpu/Container.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "screens/game/decks/DeckView.h"
#include "screens/game/decks/GpuDeckView.h"
#include "screens/game/decks/TableDeckView.h"
#include "screens/game/decks/WasteDeckView.h"
#include "screens/game/dragdrop/DragDropManager.h"
#include "screens/game/panels/GpuGameView.h"
#include "screens/game/table/GpuSolitaireTable.h"
#include "screens/game/table/KlondikeSolitaireOpponentTable.h"
#include "screens/game/table/KlondikeSolitaireTable.h"

namespace screens::game {

namespace {

// Gives the tutorial access to one deck without keeping it alive. The deck is locked anew in each
// call, so once it is gone the getters return null and the other calls do nothing.
class DeckAdapter : public host::TutorDeck {
public:
    explicit DeckAdapter(std::weak_ptr<decks::DeckView> deck) : deck_(std::move(deck)) {}

    std::shared_ptr<platform::gpu::Node> gpuView() const override {
        auto deck = deck_.lock();
        return deck ? deck->view() : nullptr;
    }
    void toDefault() override {
        if (auto deck = deck_.lock()) {
            deck->toDefault();
        }
    }
    std::shared_ptr<platform::gpu::Node> lastCard() const override {
        // Only a TableDeckView passes this cast; for another kind of deck, or one already gone,
        // the result is null.
        auto column = std::dynamic_pointer_cast<decks::TableDeckView>(deck_.lock());
        return column ? column->getLastCard() : nullptr;
    }
    void setUpdateTutorCallback(std::function<void()> callback) override {
        // For a deck that is not a TableDeckView the callback is dropped without notice.
        if (auto column = std::dynamic_pointer_cast<decks::TableDeckView>(deck_.lock())) {
            column->updateTutorCallback = std::move(callback);
        }
    }

private:
    std::weak_ptr<decks::DeckView> deck_;
};

// The table's deck views exist once it reaches the stage; the adapters are
// made on first use.
class TableAdapter : public host::GameTable {
public:
    explicit TableAdapter(std::shared_ptr<table::KlondikeSolitaireTable> table)
        : table_(std::move(table)) {}

    std::shared_ptr<platform::classic::DisplayObject> controller() const override { return table_; }
    // The y value is ignored, and without a view the call has no effect, so a position set too
    // early is not remembered.
    void setPosition(float x, float) override {
        if (table_->view()) {
            table_->view()->setX(x);
        }
    }
    // The returned pointer belongs to adapters_ and becomes invalid when the list is rebuilt, so
    // callers should ask again rather than keep it. Before the decks exist, every index returns
    // null.
    host::TutorDeck* deck(std::size_t index) override {
        const auto& views = table_->decks();
        if (index >= views.size()) {
            return nullptr;
        }
        // The adapters are built together: if the table has gone from 0 to 13 decks, the first
        // valid request makes all 13, and later ones reuse them.
        if (adapters_.size() != views.size()) {
            adapters_.clear();
            for (const auto& view : views) {
                adapters_.push_back(std::make_unique<DeckAdapter>(view));
            }
        }
        return adapters_[index].get();
    }
    void hideLastCards() override {
        const auto& views = table_->decks();
        // The waste deck is expected at index 1; the cast skips a deck of another kind there.
        if (views.size() > 1) {
            if (auto waste = std::dynamic_pointer_cast<decks::WasteDeckView>(views[1])) {
                waste->hideLastCards();
            }
        }
    }

private:
    std::shared_ptr<table::KlondikeSolitaireTable> table_;
    std::vector<std::unique_ptr<DeckAdapter>> adapters_;
};

}  // namespace

CardTableFactory::CardTableFactory(platform::assets::AssetManager& assets,
                                   platform::tween::TweenEngine& tweens,
                                   platform::gpu::AnimationClock& animationClock,
                                   platform::gpu::Stage& stage,
                                   std::function<bool()> serverConnected)
    : assets_(assets),
      tweens_(tweens),
      animationClock_(animationClock),
      stage_(stage),
      serverConnected_(std::move(serverConnected)) {
    // Checked once here, so serverConnected() can call it directly; calling an empty std::function
    // would throw std::bad_function_call.
    if (!serverConnected_) {
        throw std::invalid_argument("card tables: missing service serverConnected");
    }
}

CardTableFactory::~CardTableFactory() = default;

void CardTableFactory::attach(platform::mvc::EventDispatcher& core,
                              frame::models::GameModel& model) {
    core_ = &core;
    model_ = &model;
}

decks::TableServices CardTableFactory::tableServices() const {
    decks::TableServices services;
    services.gameModel = model_;
    services.dispatcher = core_;
    services.tweens = &tweens_;
    services.animationClock = &animationClock_;
    services.stage = &stage_;
    // The tables receive a plain pointer to this factory, so it has to outlive them.
    services.screen = this;
    services.check();
    return services;
}

std::shared_ptr<host::GameTable> CardTableFactory::playerTable(platform::gpu::Container& host) {
    return std::make_shared<TableAdapter>(
        std::make_shared<table::KlondikeSolitaireTable>(tableServices(), host));
}

std::shared_ptr<host::GameTable> CardTableFactory::opponentTable(platform::gpu::Container& host) {
    return std::make_shared<TableAdapter>(
        std::make_shared<table::KlondikeSolitaireOpponentTable>(tableServices(), host));
}

// Null both before attach and while the model has no drag manager. The manager is looked up at
// each call, so a replaced one is picked up.
std::shared_ptr<platform::gpu::Node> CardTableFactory::dragLayer() const {
    if (model_ == nullptr) {
        return nullptr;
    }
    const auto& manager = model_->dragManager.get();
    return manager ? manager->gpuContainer() : nullptr;
}

void CardTableFactory::initCardSkin() {
    cards::GpuCardSkin::init(assets_, tweens_);
}

void CardTableFactory::resetDropTargets() {
    if (model_ != nullptr) {
        if (const auto& manager = model_->dragManager.get()) {
            manager->reset();
        }
    }
}

bool CardTableFactory::isDragging() const {
    if (model_ == nullptr) {
        return false;
    }
    const auto& manager = model_->dragManager.get();
    return manager && manager->isDragging();
}

// Reads the flag shared by all game backgrounds, not the state of one particular panel.
bool CardTableFactory::assetsLoaded() const {
    return panels::GpuGameView::IS_ASSETS_LOADED;
}

bool CardTableFactory::serverConnected() const {
    return serverConnected_();
}

}  // namespace screens::game
