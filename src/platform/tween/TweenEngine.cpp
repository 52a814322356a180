/*
 * Holds the scheduled items and drives them: update() moves the clock, fires due delayed calls,
 * updates tweens and timelines, and then drops whatever has died. The play and delayedCall methods
 * build an item and pass it to add(), which returns a weak handle. Kill methods only mark or
 * complete items, and the list shrinks in update() alone until the engine is destroyed. Loops that
 * may run callbacks therefore go by index up to a count taken beforehand, as callbacks may append
 * and make the list reallocate. User callbacks go through invoke(), which contains their
 * exceptions.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/debug/Log.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/TimelinePlayer.h"
#include "platform/tween/Tween.h"

namespace platform::tween {
namespace {

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() {
    // The items die with this local, while the engine's members still exist. A destructor that
    // calls back into the engine then finds an empty list rather than one being torn down.
    std::vector<std::shared_ptr<Item>> items = std::move(items_);
    items_.clear();
}

std::shared_ptr<OwnerState> TweenEngine::stateOf(Owner* owner) {
    return owner ? owner->state() : nullptr;
}

void TweenEngine::step(double dtSeconds) {
    update(dtSeconds, true);
}

void TweenEngine::advance(double dtSeconds) {
    update(dtSeconds, false);
}

void TweenEngine::update(double dtSeconds, bool frame) {
    // A step from inside a callback would move items that are mid-update.
    if (depth_ > 0) {
        return;
    }
    ++depth_;
    time_ += std::max(0.0, dtSeconds);
    // advance() lets time pass without counting a frame, so calls counted in frames do not come
    // closer.
    if (frame) {
        ++frame_;
    }
    // Items added by callbacks during this step lie beyond count and first move in the next one.
    const std::size_t count = items_.size();
    // Calls first, those in seconds in the order they fell due, so a call
    // that kills tweens does so before they move again.
    dueCalls_.clear();
    // callsListed_ spares the scan when no delayed call is listed.
    for (std::size_t i = 0; callsListed_ > 0 && i < count; ++i) {
        Item* item = items_[i].get();
        if (item->isDelayedCall() && item->alive() && !item->paused() &&
            static_cast<DelayedCall*>(item)->isDue(item->localTime(time_),
                                                   item->localFrame(frame_))) {
            dueCalls_.push_back(item);
        }
    }
    std::stable_sort(dueCalls_.begin(), dueCalls_.end(), [](Item* a, Item* b) {
        constexpr double framesFirst = -std::numeric_limits<double>::infinity();
        // Due times are on each item's own clock, so the shift puts them on the engine's: a call
        // due at 2 that was paused for 3 seconds sorts at 5. A call without a due time sorts ahead
        // of the timed ones.
        return a->dueTime().value_or(framesFirst) + a->timeShift() <
               b->dueTime().value_or(framesFirst) + b->timeShift();
    });
    // A call may kill the ones after it: each is checked just before it runs.
    for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
        Item* call = dueCalls_[i];
        if (call->alive()) {
            static_cast<DelayedCall*>(call)->fire();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Item* item = items_[i].get();
        if (!item->isDelayedCall() && item->alive() && !item->paused()) {
            item->update(item->localTime(time_), item->localFrame(frame_));
        }
    }
    --depth_;
    // Dead items are destroyed after the list is whole again: destroying
    // their callbacks may run destructors that call back into the engine.
    std::vector<std::shared_ptr<Item>> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // This also catches items whose owner was destroyed, even though nobody marked them dead.
        if (!items_[i]->alive()) {
            dead.push_back(std::move(items_[i]));
        } else {
            if (kept != i) {
                items_[kept] = std::move(items_[i]);
            }
            ++kept;
        }
    }
    items_.resize(kept);
    // Counted afresh, because marking a call dead does not lower the number.
    callsListed_ = static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const auto& item) { return item->isDelayedCall(); }));
}

Handle TweenEngine::add(std::shared_ptr<Item> item) {
    Handle handle(item);
    // An item can die before it is listed, for instance if its owner is destroyed while it starts.
    // It is then dropped, and the handle reports it as inactive.
    if (item->alive()) {
        if (item->isDelayedCall()) {
            ++callsListed_;
        }
        items_.push_back(std::move(item));
    }
    return handle;
}

Handle TweenEngine::play(TweenSetup tween) {
    auto owner = stateOf(tween.vars.owner);
    if (owner && owner->destroyed) {
        return Handle();
    }
    auto item = std::make_shared<Tween>(*this, std::move(tween), std::move(owner),
                                        Tween::Role::Standalone, time_);
    // Done before listing, so rivals lose their properties right away, even when play() is called
    // from a callback in the middle of a step. The new tween itself first moves in a later step.
    item->startIfUndelayed();
    return add(std::move(item));
}

Handle TweenEngine::play(Timeline timeline) {
    auto owner = stateOf(timeline.vars().owner);
    if (owner && owner->destroyed) {
        return Handle();
    }
    return add(
        std::make_shared<TimelinePlayer>(*this, std::move(timeline), std::move(owner), time_));
}

Handle TweenEngine::to(Tweenable& target, double seconds, Properties to, TweenVars vars) {
    return play(TweenSetup::to(target, seconds, std::move(to), std::move(vars)));
}

Handle TweenEngine::from(Tweenable& target, double seconds, Properties from, TweenVars vars) {
    return play(TweenSetup::from(target, seconds, std::move(from), std::move(vars)));
}

Handle TweenEngine::fromTo(Tweenable& target, double seconds, Properties from, Properties to,
                           TweenVars vars) {
    return play(
        TweenSetup::fromTo(target, seconds, std::move(from), std::move(to), std::move(vars)));
}

Handle TweenEngine::toValue(double& variable, double seconds, double end, TweenVars vars) {
    return play(TweenSetup::toValue(variable, seconds, end, std::move(vars)));
}

Handle TweenEngine::toValue(float& variable, double seconds, double end, TweenVars vars) {
    return play(TweenSetup::toValue(variable, seconds, end, std::move(vars)));
}

Handle TweenEngine::delayedCall(double seconds, std::function<void()> call, CallVars vars) {
    auto owner = stateOf(vars.owner);
    if (owner && owner->destroyed) {
        return Handle();
    }
    return add(std::make_shared<DelayedCall>(*this, std::move(owner), std::move(call), vars.tag,
                                             DelayedCall::Unit::Seconds,
                                             time_ + std::max(0.0, seconds), 0));
}

Handle TweenEngine::delayedCallFrames(int frames, std::function<void()> call, CallVars vars) {
    auto owner = stateOf(vars.owner);
    if (owner && owner->destroyed) {
        return Handle();
    }
    // At least one frame ahead: 0 or a negative number means the next frame, never the current
    // one.
    const std::uint64_t due = frame_ + static_cast<std::uint64_t>(std::max(frames, 1));
    return add(std::make_shared<DelayedCall>(*this, std::move(owner), std::move(call), vars.tag,
                                             DelayedCall::Unit::Frames, 0, due));
}

void TweenEngine::killTweensWithKey(const void* key, KillMode mode) {
    // Completing runs callbacks that may add items; those are not killed.
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Item* item = items_[i].get();
        if (!item->alive()) {
            continue;
        }
        // alive() is asked on each pass because completing one tween runs callbacks that may kill
        // the whole item. Killing a timeline's child ends that child only, and the timeline plays
        // on.
        for (std::size_t t = 0; t < item->tweenCount() && item->alive(); ++t) {
            Tween& tween = *item->tweenAt(t);
            if (tween.key() == key && tween.active()) {
                tween.kill(mode);
            }
        }
    }
}

void TweenEngine::killTweensOf(const Tweenable& target, KillMode mode) {
    killTweensWithKey(&target, mode);
}

void TweenEngine::killTweensOf(const double& variable, KillMode mode) {
    killTweensWithKey(&variable, mode);
}

void TweenEngine::killTweensOf(const float& variable, KillMode mode) {
    killTweensWithKey(&variable, mode);
}

// Takes away only the named properties; a tween with others left keeps moving those. One left with
// nothing is reported to its item: a standalone tween dies, while a timeline gives up just that
// child. No completion callback runs.
void TweenEngine::killTweensOf(const Tweenable& target,
                               const std::vector<std::string>& properties) {
    for (const auto& item : items_) {
        if (!item->alive()) {
            continue;
        }
        for (std::size_t t = 0; t < item->tweenCount(); ++t) {
            Tween& tween = *item->tweenAt(t);
            if (tween.key() == &target && tween.active() && tween.dropProperties(properties)) {
                item->onTweenEmptied(tween);
            }
        }
    }
}

void TweenEngine::killAllTweens(KillMode mode) {
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Item* item = items_[i].get();
        // A timeline is killed as a whole, so with Complete it plays out its run and calls its own
        // onComplete.
        if (item->alive() && !item->isDelayedCall()) {
            item->kill(mode);
        }
    }
}

void TweenEngine::killAllDelayedCalls() {
    for (const auto& item : items_) {
        if (item->isDelayedCall()) {
            item->markDead();
        }
    }
}

void TweenEngine::killDelayedCallsTo(const void* tag) {
    for (const auto& item : items_) {
        if (item->isDelayedCall() && item->callTag() == tag) {
            item->markDead();
        }
    }
}

// Marks items directly instead of calling kill(), so targets stay where they are and no callback
// runs.
void TweenEngine::killAll() {
    for (const auto& item : items_) {
        item->markDead();
    }
}

// Affects only items listed now; later ones run normally. Pausing an item again keeps its first
// pause time.
void TweenEngine::pauseAll(bool tweens, bool delayedCalls) {
    for (const auto& item : items_) {
        if (item->isDelayedCall() ? delayedCalls : tweens) {
            item->pause(time_, frame_);
        }
    }
}

void TweenEngine::resumeAll(bool tweens, bool delayedCalls) {
    for (const auto& item : items_) {
        if (item->isDelayedCall() ? delayedCalls : tweens) {
            // An item paused at 4 and resumed at 10 has its clock set back by 6, so it sees no
            // jump.
            item->resume(time_, frame_);
        }
    }
}

bool TweenEngine::isTweening(const Tweenable& target) const {
    for (const auto& item : items_) {
        if (!item->alive()) {
            continue;
        }
        for (std::size_t t = 0; t < item->tweenCount(); ++t) {
            const Tween& tween = *item->tweenAt(t);
            if (tween.key() == &target && tween.active()) {
                return true;
            }
        }
    }
    return false;
}

std::size_t TweenEngine::activeCount() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(),
                                                  [](const auto& item) { return item->alive(); }));
}

bool TweenEngine::needsFrames() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& item) {
        return item->alive() && !item->paused() && item->needsFrames();
    });
}

// Tells how long the engine can wait when no item needs frames. Nothing is returned if no item is
// waiting for a time, and an overdue one gives 0.
std::optional<double> TweenEngine::secondsUntilNextDue() const {
    std::optional<double> next;
    for (const auto& item : items_) {
        if (!item->alive() || item->paused()) {
            continue;
        }
        if (auto due = item->dueTime()) {
            // Due at 5 with a shift of 2 and the engine at 6 leaves 5 + 2 - 6 = 1 second.
            const double wait = std::max(0.0, *due + item->timeShift() - time_);
            next = next ? std::min(*next, wait) : wait;
        }
    }
    return next;
}

void TweenEngine::setErrorHandler(ErrorHandler handler) {
    errorHandler_ = std::move(handler);
}

void TweenEngine::invoke(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // An exception passing through update() would leave depth_ raised, and each later step would
    // return at once. It would also keep the remaining items from moving.
    try {
        callback();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (errorHandler_) {
            errorHandler_(error);
        } else {
            debug::Log::error("tween", "Uncaught Error: " + describe(error));
        }
    }
}

// Called when a tween starts, so the latest to start wins a shared property. Say one tween moves x
// and y and another starts on x: the first goes on with y alone. Tweens still in their delay are
// not running and lose nothing; they take their properties when their own turn comes.
void TweenEngine::overwrite(Tween& starting) {
    for (const auto& item : items_) {
        if (!item->alive()) {
            continue;
        }
        for (std::size_t t = 0; t < item->tweenCount(); ++t) {
            Tween& other = *item->tweenAt(t);
            // Tweens of one timeline take turns on a property by design.
            if (&other == &starting || item.get() == &starting.container() ||
                other.key() != starting.key() || !other.isRunning()) {
                continue;
            }
            // The other tween's flags change at once, so even if it is listed later in this step
            // it no longer writes the lost property.
            if (other.dropPropertiesOf(starting)) {
                item->onTweenEmptied(other);
            }
        }
    }
}

}  // namespace platform::tween
