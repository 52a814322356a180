// The player's table on the game screen: thirteen deck views bound to the
// player's table model, the move animator bound to its two request slots,
// the drop targets and drag layer of the drag manager, the stock tap (draw
// two, or turn the waste over), score pop-ups at the foundations and the
// column hint. It applies no game rule: the engine's commands move cards
// through move requests; the stock tap is the one move it composes itself.
//
// Public interface (for the game screen):
//   KlondikeSolitaireTable(services, host)  services: decks::TableServices (all
//       required; the game model must hold playerTableModel and dragManager
//       by the time the table is initialised); host: the GPU container (the
//       table controls' view) that gets view() at y 100 at once.
//   initialize()      builds everything; run once, by itself when the table
//                     reaches the classic stage, or called by the owner.
//   decks()           the deck views in screen order: 0 stock, 1 waste, 2..5
//                     foundations 1..4, 6..12 columns 1..7.
//   view()            the GpuSolitaireTable (deck containers, stock button,
//                     pop-ups, hint clip, animator layer).
//   transition()      the move animator; dragLayer() the drag manager's layer.
//   teardown()        what leaving the stage does: cancels every animation,
//                     drag and delayed call of the table, detaches the drag
//                     layer, destroys the deck views and the GPU view.
// KlondikeSolitaireOpponentTable(services, host) shows the opponent's four
// foundations, small, in its own GpuSolitaireTable at y 100 of the host.
#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/table/TableModel.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Point.h"
#include "screens/game/decks/DeckContext.h"
#include "screens/game/decks/DeckView.h"
#include "screens/game/table/GpuSolitaireTable.h"
#include "ui/panels/ViewBase.h"

namespace screens::game::decks {
class HiddenCardsDeckView;
class WasteDeckView;
}  // namespace screens::game::decks
namespace screens::game::transitions {
class AutomaticTransition;
}

namespace screens::game::table {

class KlondikeSolitaireTable : public ui::panels::ViewBase {
public:
    static constexpr float WIDTH = 97;
    static constexpr float HEIGHT = 122;
    static constexpr float HGAP = 9;
    static constexpr float VGAP = 19;
    static constexpr float TABLE_Y = 100;

    KlondikeSolitaireTable(decks::TableServices services, platform::gpu::Container& host,
                           bool ai = false, bool opponent = false);
    ~KlondikeSolitaireTable() override;
    std::string_view className() const override { return "KlondikeSolitaireTable"; }

    // The view mediation runs it when the table reaches the stage.
    void initialize() override;
    bool isInitialized() const { return initialized_; }
    void teardown();

    const std::vector<std::shared_ptr<decks::DeckView>>& decks() const { return decks_; }
    const std::shared_ptr<GpuSolitaireTable>& view() const { return view_; }
    const engine::table::TableModelPtr& tableModel() const { return tableModel_; }
    const std::shared_ptr<transitions::AutomaticTransition>& transition() const {
        return transition_;
    }
    const std::shared_ptr<platform::gpu::Container>& dragLayer() const { return dragLayer_; }
    void setScore(int score);
    std::size_t queuedPoints() const { return points_.size(); }

    void onAddedToStage() override;
    void onRemovedFromStage() override;

protected:
    virtual void onFndChange(decks::DeckView& foundation);
    virtual void showPoints();
    void bindDeck(const std::shared_ptr<decks::DeckView>& deckView, std::string_view property);
    // The GPU view in, then the place; the deck view remembers its parent.
    void addDeck(const std::shared_ptr<decks::DeckView>& deckView, float x, float y);
    void listenToFoundation(const std::shared_ptr<decks::DeckView>& foundation);
    frame::models::GameModel& gameModel() const { return *context_->services.gameModel; }
    void showPointsWith(double delta, platform::gpu::Point offset);

    decks::DeckContextPtr context_;
    platform::gpu::Container* host_;  // not owned: the game screen's view
    bool ai_;
    bool opponent_;
    bool initialized_ = false;
    bool tornDown_ = false;
    engine::table::TableModelPtr tableModel_;
    std::vector<std::shared_ptr<decks::DeckView>> decks_;
    std::shared_ptr<GpuSolitaireTable> view_;
    std::deque<platform::gpu::Point> points_;
    platform::bind::SubscriptionBag subscriptions_;

private:
    void onStockTap();
    void draw();
    void turnOver();
    void showColumnHint(decks::DeckView& column);

    std::shared_ptr<decks::HiddenCardsDeckView> stockView_;
    std::shared_ptr<decks::WasteDeckView> wasteView_;
    std::shared_ptr<transitions::AutomaticTransition> transition_;
    std::shared_ptr<platform::gpu::Container> dragLayer_;
};

}  // namespace screens::game::table
