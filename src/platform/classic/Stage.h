// The root of the classic display list. Nodes below it are on the stage.
// It tells its watchers (the view mediation) when a node arrives, before the
// node's own "addedToStage" listeners, and when it leaves; and it keeps
// removed nodes until flushDeferred(), which the app calls once the outermost
// dispatch is done and at the end of each frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/bind/Subscription.h"
#include "platform/classic/ContextMenu.h"
#include "platform/classic/DisplayObjectContainer.h"

namespace platform::classic {

class StageWatcher {
public:
    virtual ~StageWatcher() = default;
    virtual void addedToStage(DisplayObject& node) = 0;
    virtual void removedFromStage(DisplayObject& node) = 0;
};

class Stage final : public DisplayObjectContainer {
public:
    Stage();
    ~Stage() override;

    std::string_view className() const override { return "Stage"; }

    // The watcher stays attached while the subscription lives.
    [[nodiscard]] bind::Subscription watch(StageWatcher& watcher);

    // Keeps the node alive until the next flushDeferred().
    void deferRelease(std::shared_ptr<DisplayObject> node);
    // Drops every kept node, and those that their destructors queue in turn;
    // returns how many were dropped.
    size_t flushDeferred();
    size_t deferredCount() const { return deferred_.size(); }

    // The custom items of the context menu of the display list's root.
    ContextMenu& contextMenu() { return contextMenu_; }

private:
    friend class DisplayObjectContainer;
    struct Watch {
        StageWatcher* watcher;  // not owned
        bool active = true;
    };
    struct Watchers {
        std::vector<std::shared_ptr<Watch>> list;
    };

    static void forgetStage(DisplayObject& node);
    void notifyAdded(DisplayObject& node);
    void notifyRemoved(DisplayObject& node);

    std::shared_ptr<Watchers> watchers_;
    std::vector<std::shared_ptr<DisplayObject>> deferred_;
    ContextMenu contextMenu_;
};

}  // namespace platform::classic
