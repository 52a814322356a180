// One running tween: it moves numeric properties of its target from start to
// end values as its local time passes. It never reads a clock: the engine, or
// the timeline that holds it, tells it the time, and the ease shapes the
// normalised progress. Start values are read when the tween starts (after its
// delay), and starting takes the same properties of the same target away from
// any other running tween.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Item.h"
#include "platform/tween/TweenSetup.h"

namespace platform::tween {

class Tween final : public Item {
public:
    enum class Role { Standalone, TimelineChild };

    // A timeline's child names the timeline as its container.
    Tween(TweenEngine& engine, TweenSetup spec, std::shared_ptr<OwnerState> owner, Role role,
          double createdAt, const Item* container = nullptr);

    void update(double time, std::uint64_t frame) override;
    void kill(KillMode mode) override;
    bool needsFrames() const override { return started_; }
    std::optional<double> dueTime() const override;
    std::size_t tweenCount() const override { return 1; }
    Tween* tweenAt(std::size_t) override { return this; }
    void onTweenEmptied(Tween&) override { markDead(); }

    // Moves to local time (seconds since the tween's slot began, its delay
    // included). Returns true once the tween has finished.
    bool renderAt(double local);
    // A tween without delay starts when it is made: it reads its start values
    // and takes its properties from running tweens at once, before they move
    // again.
    void startIfUndelayed();
    void complete();
    // Lets a timeline play the tween again from its first start values.
    void rewind();

    const void* key() const { return key_; }
    const Item& container() const { return *container_; }
    // Alive, and so is the timeline that holds it.
    bool active() const { return alive() && container_->alive(); }
    bool isRunning() const { return started_ && !finished_ && active(); }
    bool affects(std::string_view property) const;
    // Takes the named properties (those of `other`) away. Returns true when
    // the tween is left with none of the properties it had.
    bool dropProperties(const std::vector<std::string>& names);
    bool dropPropertiesOf(const Tween& other);
    // Delay included; a tween repeating for ever counts one run.
    double totalDuration() const;

private:
    struct Value {
        std::string name;
        double from = 0;
        double to = 0;
        bool hasFrom = false;
        bool live = true;
    };

    void start();
    void apply(double progress);
    double finalProgress() const;
    bool emptied() const;
    template <typename Predicate>
    bool dropWhere(Predicate drops);

    Role role_;
    double createdAt_;
    const Item* container_;
    Tweenable* target_;
    std::shared_ptr<Tweenable> ownedTarget_;
    const void* key_;
    double duration_;
    std::vector<Value> values_;
    std::optional<BezierPath> path_;
    std::optional<PathPoint> pathStart_;
    bool pathLive_ = false;
    bool hadProperties_ = false;
    TweenVars vars_;
    bool started_ = false;
    bool startFired_ = false;
    bool finished_ = false;
};

}  // namespace platform::tween
