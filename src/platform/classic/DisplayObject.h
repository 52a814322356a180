// A node of the classic display list: the tree of panels and views that
// carries logic and draws nothing. It knows its name, its parent, whether it
// is on the stage, and the mouse-inert flag; it hears "addedToStage" and
// "removedFromStage"; events raised on it run a capture phase from the stage
// down, the target, then bubble up through its parents to the stage.
//
// Nodes are held by std::shared_ptr (see DisplayObjectContainer) and are
// mediated by class name when they reach the stage.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/MediatedView.h"

namespace platform::classic {

class DisplayObjectContainer;
class Stage;

// Whether a listener hears the capture phase (on the way down to the target)
// or the target and bubbling phases.
enum class Capture { No, Yes };

class DisplayObject : public mvc::EventDispatcher,
                      public mvc::MediatedView,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

    DisplayObject();
    ~DisplayObject() override;

    std::string_view className() const override { return "DisplayObject"; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage while the node is on it, else nullptr.
    Stage* stage() const { return stage_; }
    bool onStage() const { return stage_ != nullptr; }

    // Whether the node itself takes pointer input.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

    // Detaches the node from its parent; returns the parent's reference, or
    // nullptr when it had no parent.
    std::shared_ptr<DisplayObject> removeFromParent();

    using mvc::EventDispatcher::addEventListener;
    using mvc::EventDispatcher::listen;
    using mvc::EventDispatcher::removeEventListener;
    mvc::ListenerId addEventListener(const std::string& type, mvc::Listener listener,
                                     Capture capture, int priority = 0);
    void removeEventListener(const std::string& type, mvc::ListenerId id, Capture capture);
    [[nodiscard]] bind::Subscription listen(const std::string& type, mvc::Listener listener,
                                            Capture capture, int priority = 0);
    bool hasCaptureListener(const std::string& type) const;

    // Capture phase on the ancestors (stage first), then the node's own
    // listeners, then, for a bubbling event, the ancestors from the parent up.
    // The path is fixed when the dispatch begins, and the nodes on it are
    // kept alive until it ends. Returns false when a listener stopped it.
    bool dispatchEvent(mvc::Event& event) override;
    using mvc::EventDispatcher::dispatchEvent;

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;  // not owned: the parent owns this node
    Stage* stage_ = nullptr;                    // not owned
    bool mouseEnabled_ = true;
    // Made on the first capture listener; most nodes never have one.
    std::unique_ptr<mvc::EventDispatcher> capture_;
};

}  // namespace platform::classic
