/*
 * Moves a target's properties by turning local time into a cycle, then into eased progress, then
 * into written values. Construction settles the end values, start() settles the start values and
 * takes over properties from rival tweens, and renderAt() does the work of each step. Each
 * property has a live flag: once cleared, the property is no longer written or counted as
 * affected. Callbacks and overwriting can end the tween at several points, so active() is asked
 * again after them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/tween/TweenEngine.h"

namespace platform::tween {
namespace {

// Steps add up seconds in floating point; 0.1 s in six steps of 1/60 must
// count as 0.1 s.
constexpr double TIME_EPSILON = 1e-9;

}  // namespace

// path_ is declared before vars_, so it is moved out of spec.vars before the rest of spec.vars is
// moved. Swapping the two members would leave path_ reading a moved-from value.
Tween::Tween(TweenEngine& engine, TweenSetup spec, std::shared_ptr<OwnerState> owner, Role role,
             double createdAt, const Item* container)
    : Item(engine, std::move(owner), Kind::Tween),
      role_(role),
      createdAt_(createdAt),
      container_(container ? container : this),
      target_(spec.target),
      ownedTarget_(std::move(spec.ownedTarget)),
      key_(spec.key),
      duration_(std::max(0.0, spec.duration)),
      path_(std::move(spec.vars.path)),
      vars_(std::move(spec.vars)) {
    vars_.path.reset();
    // Liveness is read through the shared owner state, so this raw pointer is not kept.
    vars_.owner = nullptr;
    vars_.delay = std::max(0.0, vars_.delay);
    vars_.repeatDelay = std::max(0.0, vars_.repeatDelay);
    const bool immediate = role_ == Role::Standalone;
    for (TweenSetup::Value& v : spec.values) {
        Value value{std::move(v.name), v.from.value_or(0), 0, v.from.has_value(), true};
        // Without a given end value the tween ends at the target's present one, read now, before
        // the start values are written below. A property the target cannot supply is left out.
        if (v.to) {
            value.to = *v.to;
        } else if (!target_ || !target_->tweenGet(value.name, value.to)) {
            value.live = false;
        }
        values_.push_back(std::move(value));
    }
    pathLive_ = path_.has_value();
    hadProperties_ = !values_.empty() || pathLive_;
    if (path_ && spec.pathFromPresent && target_) {
        PathPoint present;
        if (target_->tweenGet(path_->xProperty(), present.x) &&
            target_->tweenGet(path_->yProperty(), present.y)) {
            pathStart_ = path_->reverse(present);
        } else {
            pathLive_ = false;
        }
    }
    // Values a tween comes from show at once, so the target does not flash
    // its present values until the first step.
    if (immediate && target_) {
        for (const Value& v : values_) {
            if (v.live && v.hasFrom) {
                target_->tweenSet(v.name, v.from);
            }
        }
        if (pathLive_ && pathStart_) {
            target_->tweenSet(path_->xProperty(), pathStart_->x);
            target_->tweenSet(path_->yProperty(), pathStart_->y);
        }
    }
}

void Tween::update(double time, std::uint64_t) {
    renderAt(time - createdAt_);
}

void Tween::kill(KillMode mode) {
    if (mode == KillMode::Complete) {
        complete();
    }
    markDead();
}

// After this, a live value or path implies a target, which apply() relies on. Without a target the
// tween still runs its time and its callbacks but writes nothing.
void Tween::start() {
    started_ = true;
    if (!target_) {
        for (Value& v : values_) {
            v.live = false;
        }
        pathLive_ = false;
        return;
    }
    for (Value& v : values_) {
        if (v.live && !v.hasFrom && !target_->tweenGet(v.name, v.from)) {
            v.live = false;
        }
    }
    if (pathLive_) {
        PathPoint begin;
        if (pathStart_) {
            begin = *pathStart_;
        } else if (!target_->tweenGet(path_->xProperty(), begin.x) ||
                   !target_->tweenGet(path_->yProperty(), begin.y)) {
            pathLive_ = false;
        }
        if (pathLive_) {
            path_->begin(begin);
        }
    }
    // Comes last because overwriting goes by what is still live: a property that could not be read
    // is not taken from another tween.
    engine_.overwrite(*this);
}

void Tween::startIfUndelayed() {
    if (!started_ && vars_.delay <= 0 && active()) {
        start();
    }
}

std::optional<double> Tween::dueTime() const {
    if (started_) {
        return std::nullopt;
    }
    return createdAt_ + vars_.delay;
}

double Tween::totalDuration() const {
    if (vars_.repeat < 0) {
        return vars_.delay + duration_;
    }
    return vars_.delay + duration_ * (vars_.repeat + 1) + vars_.repeatDelay * vars_.repeat;
}

double Tween::finalProgress() const {
    // With yoyo, repeat 1 goes out and back and ends at 0, while repeat 2 ends at 1.
    const bool endsBackwards = vars_.yoyo && vars_.repeat > 0 && vars_.repeat % 2 == 1;
    return endsBackwards ? 0.0 : 1.0;
}

// A dead tween also reports true, so a timeline closes its slot instead of asking again.
bool Tween::renderAt(double local) {
    if (finished_) {
        return true;
    }
    if (!active()) {
        return true;
    }
    if (local + TIME_EPSILON < vars_.delay) {
        return false;
    }
    if (!started_) {
        start();
    }
    if (!active()) {
        return true;
    }
    const double t = local - vars_.delay;
    bool done = false;
    double progress = 1.0;
    const double runs =
        vars_.repeat < 0 ? std::numeric_limits<double>::infinity() : double(vars_.repeat + 1);
    const double total = duration_ * runs + vars_.repeatDelay * (runs - 1);
    // The repeat test must come first: for an endless tween total is infinite, or not a number
    // when a length is zero.
    if (vars_.repeat >= 0 && t + TIME_EPSILON >= total) {
        done = true;
        progress = finalProgress();
    } else {
        const double cycleLength = duration_ + vars_.repeatDelay;
        // With duration 1, repeatDelay 0.5 and t 1.75, cycle is floor(1.75 / 1.5) = 1 and within
        // is 0.25; yoyo turns that progress into 0.75. In a gap within exceeds the duration, and
        // the clamp holds the end of the run.
        const double cycle = cycleLength > 0 ? std::floor((t + TIME_EPSILON) / cycleLength) : 0;
        const double within = t - cycle * cycleLength;
        progress = duration_ > 0 ? std::clamp(within / duration_, 0.0, 1.0) : 1.0;
        if (vars_.yoyo && (static_cast<std::int64_t>(cycle) & 1) == 1) {
            progress = 1.0 - progress;
        }
    }
    if (!startFired_) {
        startFired_ = true;
        engine_.invoke(vars_.onStart);
        if (!active()) {
            return true;
        }
    }
    apply(applyEase(vars_.ease, progress));
    engine_.invoke(vars_.onUpdate);
    if (!active()) {
        return true;
    }
    if (done) {
        // Set before onComplete, so a kill from inside the callback cannot complete the tween
        // twice. A timeline's child is not marked dead, because the timeline may rewind it.
        finished_ = true;
        if (role_ == Role::Standalone) {
            markDead();
        }
        engine_.invoke(vars_.onComplete);
    }
    return done;
}

void Tween::complete() {
    if (finished_ || !active()) {
        return;
    }
    // A tween still in its delay has to start first, or it would have no start values to work
    // from.
    if (!started_) {
        start();
    }
    if (!startFired_) {
        startFired_ = true;
        engine_.invoke(vars_.onStart);
    }
    if (!active()) {
        return;
    }
    apply(applyEase(vars_.ease, finalProgress()));
    finished_ = true;
    if (role_ == Role::Standalone) {
        markDead();
    }
    engine_.invoke(vars_.onComplete);
}

// started_ stays true, so the next run keeps the first start values and does not overwrite other
// tweens again. onStart does fire again.
void Tween::rewind() {
    finished_ = false;
    startFired_ = false;
}

void Tween::apply(double progress) {
    for (const Value& v : values_) {
        if (v.live) {
            // Progress may leave [0, 1] when the ease overshoots: from 10 to 20 at 1.1 writes 21.
            target_->tweenSet(v.name, v.from + (v.to - v.from) * progress);
        }
    }
    if (pathLive_) {
        PathPoint p = path_->pointAt(progress);
        target_->tweenSet(path_->xProperty(), p.x);
        target_->tweenSet(path_->yProperty(), p.y);
    }
}

bool Tween::affects(std::string_view property) const {
    if (pathLive_ && (path_->xProperty() == property || path_->yProperty() == property)) {
        return true;
    }
    return std::any_of(values_.begin(), values_.end(),
                       [&](const Value& v) { return v.live && v.name == property; });
}

bool Tween::emptied() const {
    // A tween made without properties is never emptied, so it can go on serving as a timer.
    if (!hadProperties_ || pathLive_) {
        return false;
    }
    return std::none_of(values_.begin(), values_.end(), [](const Value& v) { return v.live; });
}

template <typename Predicate>
bool Tween::dropWhere(Predicate drops) {
    // Lost properties are only flagged, and the list keeps its size, so this may happen to a tween
    // in the middle of its life without disturbing the others.
    for (Value& v : values_) {
        if (v.live && drops(v.name)) {
            v.live = false;
        }
    }
    // A path moves its two properties together: losing one loses the path.
    if (pathLive_ && (drops(path_->xProperty()) || drops(path_->yProperty()))) {
        pathLive_ = false;
    }
    return emptied();
}

bool Tween::dropProperties(const std::vector<std::string>& names) {
    return dropWhere([&](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

bool Tween::dropPropertiesOf(const Tween& other) {
    return dropWhere([&](std::string_view name) { return other.affects(name); });
}

}  // namespace platform::tween
