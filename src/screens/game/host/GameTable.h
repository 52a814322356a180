// What the game screen needs of a card table: the classic controller that the
// table controls adopt (adding it to the stage builds the table), the place
// of its GPU view in the controls' frame, and the decks the tutorial lifts.
// The card-table module implements it; tests use a fake.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform::classic {
class DisplayObject;
}
namespace platform::gpu {
class Container;
class Node;
}  // namespace platform::gpu

namespace screens::game::host {

// One deck view of a table as the tutorial overlay reaches it.
class TutorDeck {
public:
    virtual ~TutorDeck() = default;
    // The deck's GPU view, or null once the table is gone.
    virtual std::shared_ptr<platform::gpu::Node> gpuView() const = 0;
    // Puts the GPU view back into its parent at its place and redraws its cards.
    virtual void toDefault() = 0;
    // The GPU view of the top card of a column, or null.
    virtual std::shared_ptr<platform::gpu::Node> lastCard() const = 0;
    // Runs after each redraw of the column's cards; an empty function forgets it.
    virtual void setUpdateTutorCallback(std::function<void()> callback) = 0;
};

class GameTable {
public:
    virtual ~GameTable() = default;
    virtual std::shared_ptr<platform::classic::DisplayObject> controller() const = 0;
    // The place of the table's controller in the controls' frame.
    virtual void setPosition(float x, float y) = 0;
    // A deck view in screen order (player: 0 stock, 1 waste, 2 to 5
    // foundations, 6 to 12 columns; opponent: 0 to 3 foundations), or null.
    virtual TutorDeck* deck(std::size_t index) = 0;
    // Collapses the waste's fanned cards onto its pile (player's table).
    virtual void hideLastCards() = 0;
};

// Makes the tables of a game screen over the controls' GPU view.
class TableFactory {
public:
    virtual ~TableFactory() = default;
    virtual std::shared_ptr<GameTable> playerTable(platform::gpu::Container& host) = 0;
    virtual std::shared_ptr<GameTable> opponentTable(platform::gpu::Container& host) = 0;
    // The drag manager's layer that dragged cards pass in, or null without one.
    virtual std::shared_ptr<platform::gpu::Node> dragLayer() const = 0;
    // The card faces are built from the freshly loaded card atlas from now on.
    virtual void initCardSkin() = 0;
    // The drag manager forgets every drop target (a new deal).
    virtual void resetDropTargets() = 0;
    // Whether the player is dragging cards now.
    virtual bool isDragging() const = 0;
};

}  // namespace screens::game::host
