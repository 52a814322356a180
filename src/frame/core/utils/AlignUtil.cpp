/*
 * Computes positions, scales and fly paths for nodes and rectangles. Named alignments go through
 * align to the one-axis methods or to pairs of them, and these end in alignHorizontal or
 * alignVertical; fit, fitRect, placeAround and multiAlign build on the same steps. A reference is
 * a copy of bounds taken when the argument is built, while a target is written through a pointer,
 * so moving the target doesn't change the reference already taken. Rounding, stage size and
 * default flight time are shared statics, so a change to them affects later calls everywhere. Fly
 * paths are first worked out as points and then handed to the tween engine.
 */
#include "frame/core/utils/AlignUtil.h"

#include <array>
#include <cmath>
#include <utility>

#include "frame/core/utils/ArrayUtil.h"
#include "frame/core/utils/MathUtil.h"
#include "platform/gpu/Stage.h"

namespace frame::core::utils {

namespace {

using platform::gpu::Node;
using platform::gpu::Point;
using platform::gpu::Rectangle;

// Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3. With ROUND_COORDINATES off the value passes through unchanged.
float rounded(float value) {
    return AlignUtil::ROUND_COORDINATES ? std::floor(value + 0.5f) : value;
}

enum class Horizontal { Left, Center, Right };
enum class Vertical { Top, Middle, Bottom };

// Works on bounds, so the target's pivot doesn't matter. Both bounds are compared as they are,
// without conversion, so reference and target are expected to share a coordinate space.
void alignHorizontal(const AlignReference& reference, const AlignTarget& target, float offset,
                     Horizontal how) {
    if (!reference.valid() || !target.valid()) {
        return;
    }
    // At position 0 the left edge of the bounds equals its distance from the position, and
    // subtracting tgt.x below cancels that distance. A 40 wide node with its pivot in the middle
    // then has tgt.x = -20; aligned left to a reference at x 100 it gets 100 + 20 = 120, which
    // puts its left edge at 100. Measuring before this reset would mix the old position into the
    // result.
    target.setX(0);
    const Rectangle ref = reference.bounds();
    const Rectangle tgt = target.bounds();
    float x = 0;
    switch (how) {
        case Horizontal::Left:
            x = ref.x - tgt.x + offset;
            break;
        case Horizontal::Center:
            // With a reference at x 100 and 200 wide, and the same 40 wide node at tgt.x = -20,
            // this gives 100 + 100 - 20 + 20 = 200, the reference's middle.
            x = ref.x + ref.width / 2 - tgt.width / 2 - tgt.x + offset;
            break;
        case Horizontal::Right:
            x = ref.x + ref.width - tgt.width - tgt.x + offset;
            break;
    }
    target.setX(rounded(x));
}

// The same method as alignHorizontal on the other axis. It writes only y, so the two can be
// combined in either order.
void alignVertical(const AlignReference& reference, const AlignTarget& target, float offset,
                   Vertical how) {
    if (!reference.valid() || !target.valid()) {
        return;
    }
    // Must come before the target's bounds are read, so that tgt.y is the distance from the
    // position to the top edge.
    target.setY(0);
    const Rectangle ref = reference.bounds();
    const Rectangle tgt = target.bounds();
    float y = 0;
    switch (how) {
        case Vertical::Top:
            y = ref.y - tgt.y + offset;
            break;
        case Vertical::Middle:
            y = ref.y + ref.height / 2 - tgt.height / 2 - tgt.y + offset;
            break;
        case Vertical::Bottom:
            y = ref.y + ref.height - tgt.height - tgt.y + offset;
            break;
    }
    target.setY(rounded(y));
}

// One row of the lookup: the spelled name of a constant and the alignment value opposite to it.
struct Opposite {
    std::string_view constant;
    std::string_view opposite;
};

// Combined alignments flip on both axes, so left-top becomes right-bottom, while center and middle
// are their own opposites. The keys are the constants' names, not their values: looking up
// "alignLeft" finds nothing. A new alignment needs a row here as well as one in the table in
// align.
constexpr std::array<Opposite, 16> OPPOSITES{{
    {"ALIGN_NONE", AlignUtil::ALIGN_NONE},
    {"ALIGN_LEFT", AlignUtil::ALIGN_RIGHT},
    {"ALIGN_CENTER", AlignUtil::ALIGN_CENTER},
    {"ALIGN_RIGHT", AlignUtil::ALIGN_LEFT},
    {"ALIGN_TOP", AlignUtil::ALIGN_BOTTOM},
    {"ALIGN_MIDDLE", AlignUtil::ALIGN_MIDDLE},
    {"ALIGN_BOTTOM", AlignUtil::ALIGN_TOP},
    {"ALIGN_CENTER_TOP", AlignUtil::ALIGN_CENTER_BOTTOM},
    {"ALIGN_CENTER_MIDDLE", AlignUtil::ALIGN_CENTER_MIDDLE},
    {"ALIGN_CENTER_BOTTOM", AlignUtil::ALIGN_CENTER_TOP},
    {"ALIGN_LEFT_TOP", AlignUtil::ALIGN_RIGHT_BOTTOM},
    {"ALIGN_LEFT_MIDDLE", AlignUtil::ALIGN_RIGHT_MIDDLE},
    {"ALIGN_LEFT_BOTTOM", AlignUtil::ALIGN_RIGHT_TOP},
    {"ALIGN_RIGHT_TOP", AlignUtil::ALIGN_LEFT_BOTTOM},
    {"ALIGN_RIGHT_MIDDLE", AlignUtil::ALIGN_LEFT_MIDDLE},
    {"ALIGN_RIGHT_BOTTOM", AlignUtil::ALIGN_LEFT_TOP},
}};

// Narrows to float only at the end, so that callers can do their arithmetic in double.
Point point(double x, double y) {
    return Point{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// The returned view points to a string literal, so it stays valid for the whole run of the
// program.
std::optional<std::string_view> AlignUtil::OPPOSITE_DIRECTION(std::string_view constantName) {
    for (const Opposite& entry : OPPOSITES) {
        if (entry.constant == constantName) {
            return entry.opposite;
        }
    }
    return std::nullopt;
}

void AlignUtil::left(AlignReference reference, AlignTarget target, float offset) {
    alignHorizontal(reference, target, offset, Horizontal::Left);
}
void AlignUtil::center(AlignReference reference, AlignTarget target, float offset) {
    alignHorizontal(reference, target, offset, Horizontal::Center);
}
void AlignUtil::right(AlignReference reference, AlignTarget target, float offset) {
    alignHorizontal(reference, target, offset, Horizontal::Right);
}
void AlignUtil::top(AlignReference reference, AlignTarget target, float offset) {
    alignVertical(reference, target, offset, Vertical::Top);
}
void AlignUtil::middle(AlignReference reference, AlignTarget target, float offset) {
    alignVertical(reference, target, offset, Vertical::Middle);
}
void AlignUtil::bottom(AlignReference reference, AlignTarget target, float offset) {
    alignVertical(reference, target, offset, Vertical::Bottom);
}

// This and the eight methods after it run one horizontal and one vertical step. Each step writes
// its own axis only, taking offset.x for the first and offset.y for the second.
void AlignUtil::centerTop(AlignReference reference, AlignTarget target, Point offset) {
    center(reference, target, offset.x);
    top(reference, target, offset.y);
}
void AlignUtil::centerMiddle(AlignReference reference, AlignTarget target, Point offset) {
    center(reference, target, offset.x);
    middle(reference, target, offset.y);
}
void AlignUtil::centerBottom(AlignReference reference, AlignTarget target, Point offset) {
    center(reference, target, offset.x);
    bottom(reference, target, offset.y);
}
void AlignUtil::leftTop(AlignReference reference, AlignTarget target, Point offset) {
    left(reference, target, offset.x);
    top(reference, target, offset.y);
}
void AlignUtil::leftMiddle(AlignReference reference, AlignTarget target, Point offset) {
    left(reference, target, offset.x);
    middle(reference, target, offset.y);
}
void AlignUtil::leftBottom(AlignReference reference, AlignTarget target, Point offset) {
    left(reference, target, offset.x);
    bottom(reference, target, offset.y);
}
void AlignUtil::rightTop(AlignReference reference, AlignTarget target, Point offset) {
    right(reference, target, offset.x);
    top(reference, target, offset.y);
}
void AlignUtil::rightMiddle(AlignReference reference, AlignTarget target, Point offset) {
    right(reference, target, offset.x);
    middle(reference, target, offset.y);
}
void AlignUtil::rightBottom(AlignReference reference, AlignTarget target, Point offset) {
    right(reference, target, offset.x);
    bottom(reference, target, offset.y);
}

void AlignUtil::align(AlignReference reference, AlignTarget target, std::string_view alignment,
                      Point offset) {
    using Pair = void (*)(AlignReference, AlignTarget, Point);
    using Single = void (*)(AlignReference, AlignTarget, float);
    // Exactly one of pair and single is set in each row. The vertical flag matters only for single
    // rows, where it picks the part of the offset to pass on.
    struct Named {
        std::string_view name;
        Pair pair;
        Single single;
        bool vertical;
    };
    static const std::array<Named, 15> table{{
        {ALIGN_LEFT, nullptr, &left, false},
        {ALIGN_CENTER, nullptr, &center, false},
        {ALIGN_RIGHT, nullptr, &right, false},
        {ALIGN_TOP, nullptr, &top, true},
        {ALIGN_MIDDLE, nullptr, &middle, true},
        {ALIGN_BOTTOM, nullptr, &bottom, true},
        {ALIGN_CENTER_TOP, &centerTop, nullptr, false},
        {ALIGN_CENTER_MIDDLE, &centerMiddle, nullptr, false},
        {ALIGN_CENTER_BOTTOM, &centerBottom, nullptr, false},
        {ALIGN_LEFT_TOP, &leftTop, nullptr, false},
        {ALIGN_LEFT_MIDDLE, &leftMiddle, nullptr, false},
        {ALIGN_LEFT_BOTTOM, &leftBottom, nullptr, false},
        {ALIGN_RIGHT_TOP, &rightTop, nullptr, false},
        {ALIGN_RIGHT_MIDDLE, &rightMiddle, nullptr, false},
        {ALIGN_RIGHT_BOTTOM, &rightBottom, nullptr, false},
    }};
    for (const Named& entry : table) {
        if (entry.name != alignment) {
            continue;
        }
        if (entry.pair != nullptr) {
            entry.pair(reference, target, offset);
        } else {
            // A one-axis alignment uses only its own part of the offset: with offset (5, 8),
            // ALIGN_TOP shifts by 8 and ignores the 5.
            entry.single(reference, target, entry.vertical ? offset.y : offset.x);
        }
        return;
    }
}

// Lines the elements up with one of their own number. For an edge, the outermost element stays put
// and the others come to it: with left edges at 30, 10 and 50, ALIGN_LEFT brings them all to 10.
// Only the six one-axis alignments work here; combined names such as ALIGN_LEFT_TOP move nothing.
void AlignUtil::multiAlign(const std::vector<Node*>& elements, std::string_view alignment) {
    std::vector<Node*> present;
    for (Node* element : elements) {
        if (element != nullptr) {
            present.push_back(element);
        }
    }
    // Leaving here guarantees that front() and the reference search below have at least one
    // element to work with.
    if (present.empty()) {
        return;
    }
    auto boundsOf = [](Node* node) { return node->bounds(); };
    std::optional<Node*> reference;
    if (alignment == ALIGN_LEFT) {
        reference = ArrayUtil::getMinElement(
            present, [&](Node* n) -> std::optional<double> { return boundsOf(n).x; });
    } else if (alignment == ALIGN_RIGHT) {
        reference = ArrayUtil::getMaxElement(
            present, [&](Node* n) -> std::optional<double> { return boundsOf(n).right(); });
    } else if (alignment == ALIGN_TOP) {
        reference = ArrayUtil::getMinElement(
            present, [&](Node* n) -> std::optional<double> { return boundsOf(n).y; });
    } else if (alignment == ALIGN_BOTTOM) {
        reference = ArrayUtil::getMaxElement(
            present, [&](Node* n) -> std::optional<double> { return boundsOf(n).bottom(); });
    } else if (alignment == ALIGN_CENTER || alignment == ALIGN_MIDDLE) {
        const bool horizontal = alignment == ALIGN_CENTER;
        auto centreOf = [&](Node* n) -> std::optional<double> {
            const Rectangle b = boundsOf(n);
            return horizontal ? b.x + b.width / 2 : b.y + b.height / 2;
        };
        // The first element is moved so that its centre lies on the average, and then serves as
        // the reference for the rest. Centres at 10, 20 and 60 average 30, so the first moves by
        // 20 and the others are centred on it.
        const double average = ArrayUtil::getAvgValue(present, centreOf);
        Node* first = present.front();
        const double shift = average - *centreOf(first);
        if (horizontal) {
            // The shift is added to the position, not to the bounds, so the distance between pivot
            // and centre is kept.
            first->setX(rounded(static_cast<float>(first->x() + shift)));
        } else {
            first->setY(rounded(static_cast<float>(first->y() + shift)));
        }
        reference = first;
    } else {
        return;
    }
    // The reference's bounds are read again for each element, after the shift above, so the others
    // follow the moved first element. The comparison is by pointer, so a second entry for the
    // reference node is skipped too.
    for (Node* element : present) {
        if (element != *reference) {
            align(*reference, element, alignment);
        }
    }
}

// Takes the width of the reference's bounds, so a 100 wide reference with extra 10 sets 110. The
// result isn't rounded.
void AlignUtil::matchWidth(AlignReference reference, AlignTarget target, float extra) {
    if (reference.valid() && target.valid()) {
        target.setWidth(reference.bounds().width + extra);
    }
}

void AlignUtil::matchHeight(AlignReference reference, AlignTarget target, float extra) {
    if (reference.valid() && target.valid()) {
        target.setHeight(reference.bounds().height + extra);
    }
}

void AlignUtil::matchSize(AlignReference reference, AlignTarget target, Point extra) {
    matchWidth(reference, target, extra.x);
    matchHeight(reference, target, extra.y);
}

// Matches positions, not bounds: for two nodes the pivots meet, and their edges may still differ.
// A rectangle's position is its x and y. The values are written without rounding.
void AlignUtil::samePosition(AlignReference reference, AlignTarget target, Point offset) {
    if (reference.valid() && target.valid()) {
        target.setX(reference.position().x + offset.x);
        target.setY(reference.position().y + offset.y);
    }
}

void AlignUtil::position(Node* object, float x, float y, PositionRounding rounding) {
    if (object == nullptr) {
        return;
    }
    if (rounding == PositionRounding::Yes) {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    object->setPosition(x, y);
}

// Since 0 for sy stands for a uniform scale, this method can't set the vertical scale alone to 0.
void AlignUtil::scale(Node* object, float sx, float sy) {
    if (object == nullptr) {
        return;
    }
    object->setScaleX(sx);
    object->setScaleY(sy == 0 ? sx : sy);
}

// Moves the pivot to half the width and height, and with KeepPlace::Yes moves the position by the
// same amount. A node 100 wide with pivot 0 at x 20 gets pivot 50 and x 70.
void AlignUtil::pivotCenter(Node* object, KeepPlace keepPlace) {
    if (object == nullptr) {
        return;
    }
    // The old pivot has to be read before it is overwritten, because the position shift is the
    // difference between new and old.
    const float oldX = std::trunc(object->pivotX());
    const float oldY = std::trunc(object->pivotY());
    const float pivotX = rounded(object->width() / 2);
    const float pivotY = rounded(object->height() / 2);
    object->setPivotX(pivotX);
    object->setPivotY(pivotY);
    if (keepPlace == KeepPlace::Yes) {
        object->setPosition(object->x() + pivotX - oldX, object->y() + pivotY - oldY);
    }
}

// Scales the target evenly to the container and centres it there. With fill off the smaller ratio
// is used, so the whole target fits; with fill on the larger one is used, so the box is covered
// and the target may stick out on one axis.
void AlignUtil::fit(AlignReference container, Node* target, const FitOptions& options) {
    if (!container.valid() || target == nullptr) {
        return;
    }
    // Scale and rotation are cleared first so that the size read below doesn't carry over an
    // earlier fit; repeated calls then start from the same state.
    target->setScale(1);
    target->setRotation(0);
    const Rectangle box = container.bounds();
    const float width = target->width();
    const float height = target->height();
    // A target without area cannot be scaled to anything meaningful; it is
    // only centred.
    if (width > 0 && height > 0) {
        const float sx = box.width * options.factor / width;
        const float sy = box.height * options.factor / height;
        // For a 200 x 100 box and a 400 x 100 target with factor 1, sx is 0.5 and sy is 1, so
        // fitting gives 0.5 and filling gives 1.
        const float s = options.fill ? std::max(sx, sy) : std::min(sx, sy);
        // With onlyShrink, a scale of 1 or more is dropped and the target keeps the scale of 1 set
        // above.
        if (s < 1 || !options.onlyShrink) {
            target->setScale(s);
        }
    }
    // Rotation and scale are set before centring, because centring measures the target's bounds as
    // they are at that moment.
    if (container.rotation() != 0) {
        target->setRotation(container.rotation());
    }
    centerMiddle(container, target, options.offset.value_or(Point{}));
}

// Unlike fit, this also enlarges. An empty rect is refused up front, since its width and height
// are divisors below.
void AlignUtil::fitRect(AlignReference container, Node* target, Rectangle rect, float factor) {
    if (!container.valid() || target == nullptr || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    target->setScale(1);
    target->setRotation(0);
    const Rectangle box = container.bounds();
    const float s = std::min(box.width * factor / rect.width, box.height * factor / rect.height);
    target->setScale(s);
    target->setRotation(container.rotation());
    // A stand-alone rectangle the size of the scaled part. Centring it through its address gives
    // the place where the part must end up, without moving the node yet.
    Rectangle placed{rect.x * s, rect.y * s, rect.width * s, rect.height * s};
    centerMiddle(container, &placed);
    // The node's position is where its pivot lands, so the part's own origin
    // and the pivot are both taken off, scaled.
    target->setX(rounded(placed.x - (rect.x - target->pivotX()) * target->scaleX()));
    target->setY(rounded(placed.y - (rect.y - target->pivotY()) * target->scaleY()));
}

// Takes the first side with enough room. Each test looks only along its own axis, with the stage
// rectangle as the limit. An object 50 wide with a gap of 10 goes left of an anchor at x 60, since
// 60 - 50 - 10 = 0 still counts as room; with the anchor at x 40 the result is -20 and the right
// side is tried.
std::string_view AlignUtil::placeAround(AlignReference anchor, AlignTarget object, Point gap,
                                        Point margin) {
    if (!anchor.valid() || !object.valid()) {
        return ALIGN_NONE;
    }
    const Rectangle a = anchor.bounds();
    const Rectangle o = object.bounds();
    std::string_view side;
    if (a.x - o.width - gap.x >= 0) {
        object.setX(a.x - o.width - gap.x);
        middle(anchor, object);
        side = ALIGN_LEFT;
    } else if (a.right() + o.width + gap.x <= static_cast<float>(STAGE_WIDTH)) {
        object.setX(a.right() + gap.x);
        middle(anchor, object);
        side = ALIGN_RIGHT;
    } else if (a.y - o.height - gap.y >= 0) {
        object.setY(a.y - o.height - gap.y);
        center(anchor, object);
        side = ALIGN_TOP;
    } else if (a.bottom() + o.height + gap.y <= static_cast<float>(STAGE_HEIGHT)) {
        object.setY(a.bottom() + gap.y);
        center(anchor, object);
        side = ALIGN_BOTTOM;
    } else {
        // Without room on any side, the gap becomes the offset from the anchor's centre.
        centerMiddle(anchor, object, gap);
        side = ALIGN_CENTER_MIDDLE;
    }
    // Centring on the other axis can push the object over an edge, for example when it is taller
    // than an anchor near the top. The returned side is the one chosen above, even if this call
    // moves the object afterwards.
    keepOnScreen(object, margin);
    return side;
}

Point AlignUtil::keepOnScreen(AlignTarget object, Point margin) {
    if (!object.valid()) {
        return Point{};
    }
    Rectangle bounds = object.bounds();
    if (Node* node = object.node(); node != nullptr && node->stage() != nullptr) {
        // A node on a stage is measured in stage space, since its parent may itself be moved. A
        // node without a stage, or a rectangle, is measured by its own bounds.
        bounds = node->getBounds(node->stage());
    }
    float dx = 0;
    float dy = 0;
    // The margin applies only once an edge is crossed: at x -5 with margin 10 the shift is 15 and
    // the left edge lands at 10, while an object at x 3 stays there.
    if (bounds.x < 0) {
        dx = -bounds.x + margin.x;
    }
    if (bounds.y < 0) {
        dy = -bounds.y + margin.y;
    }
    // This replaces a shift set for the left edge rather than adding to it, so the order of the
    // tests decides which edge wins for an object wider than the stage. On a 760 wide stage, a
    // right edge at 770 with margin 10 gives -20.
    if (bounds.right() > static_cast<float>(STAGE_WIDTH)) {
        dx = -(bounds.right() - static_cast<float>(STAGE_WIDTH) + margin.x);
    }
    if (bounds.bottom() > static_cast<float>(STAGE_HEIGHT)) {
        dy = -(bounds.bottom() - static_cast<float>(STAGE_HEIGHT) + margin.y);
    }
    dx = rounded(dx);
    dy = rounded(dy);
    object.setX(rounded(object.x() + dx));
    object.setY(rounded(object.y() + dy));
    return Point{dx, dy};
}

// For a node with its pivot at the left edge, at x 20 and 50 wide, the negated scale makes it
// extend left from its position; moving it to 70 covers 20 to 70 again. Other mirror names change
// nothing.
void AlignUtil::flip(Node* object, std::string_view mirror) {
    if (object == nullptr) {
        return;
    }
    // The node keeps its transform as position, scale and rotation, so the
    // mirror is a negated scale with the position moved past the width.
    const float width = object->width();
    const float height = object->height();
    if (mirror == FLIP_HORIZONTAL) {
        object->setScaleX(-object->scaleX());
        object->setX(width + object->x());
    } else if (mirror == FLIP_VERTICAL) {
        object->setScaleY(-object->scaleY());
        object->setY(height + object->y());
    }
}

// A null list and an empty list differ: null draws a random point, while an empty list, or one
// with only empty entries, leaves just the destination. The start is never part of the result.
std::vector<Point> AlignUtil::flyPathPoints(Point start, Point destination,
                                            const std::vector<std::optional<Point>>* points,
                                            float curvatureFactor, Ballistic ballistic) {
    std::vector<Point> path;
    if (points == nullptr) {
        const double distance = MathUtil::length(destination.x - start.x, destination.y - start.y);
        const int angle = MathUtil::randomInt(0, 360);
        Point offset =
            MathUtil::toCartesian({distance * curvatureFactor, static_cast<double>(angle)});
        // Y grows downwards, so a negative offset lies above the midpoint. Flipping the sign keeps
        // the length of the push.
        if (ballistic == Ballistic::Yes && offset.y > 0) {
            offset.y = -offset.y;
        }
        path.push_back(point((start.x + destination.x) / 2.0 + offset.x,
                             (start.y + destination.y) / 2.0 + offset.y));
    } else {
        for (const std::optional<Point>& given : *points) {
            if (given) {
                path.push_back(*given);
            }
        }
    }
    path.push_back(destination);
    return path;
}

// (sin theta, -cos theta) is the unit vector at right angles to the flight. From (0, 0) to (200,
// 0) with curvature 0.3, theta is 0 and k is 60, giving (100, -60). A flight the other way bends
// below instead, and a negative curvature swaps the sides. When start and destination coincide, k
// is 0 and the result is that same point.
Point AlignUtil::flyBalisticControlPoint(Point start, Point destination, float curvature) {
    const double dx = destination.x - start.x;
    const double dy = destination.y - start.y;
    const double theta = std::atan2(dy, dx);
    const double k = curvature * MathUtil::length(dx, dy);
    return point((start.x + destination.x) / 2.0 + k * std::sin(theta),
                 (start.y + destination.y) / 2.0 - k * std::cos(theta));
}

double AlignUtil::flyPathDuration(double duration) {
    return duration == 0 ? FLY_PATH_DURATION : duration;
}

// The path is worked out at the time of the call, from the target's position then, even if a delay
// postpones the tween. Position and scale run in one tween, so they share duration, ease and the
// returned handle.
platform::tween::Handle AlignUtil::flyPath(platform::tween::TweenEngine& engine, Node& target,
                                           Point destination, FlyPathOptions options) {
    const Point start{target.x(), target.y()};
    // The options keep the list alive while the pointer to it is in use; flyPathPoints copies the
    // points it needs.
    const std::vector<Point> points =
        flyPathPoints(start, destination, options.points ? &*options.points : nullptr,
                      options.curvatureFactor, options.ballistic);
    std::vector<platform::tween::PathPoint> pathPoints;
    for (const Point& p : points) {
        pathPoints.push_back({p.x, p.y});
    }
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::CubicInOut;
    vars.delay = options.delay;
    vars.path =
        platform::tween::BezierPath(platform::tween::PathKind::Through, std::move(pathPoints));
    // The tween writes to the target as long as it runs, so it may touch it
    // when it starts too; a node that goes away kills its tweens.
    vars.onStart = [&target] { target.setVisible(true); };
    vars.onComplete = std::move(options.onComplete);
    const platform::tween::Properties scale{{"scaleX", options.scale}, {"scaleY", options.scale}};
    const double duration = flyPathDuration(options.duration);
    if (options.from) {
        return engine.from(target, duration, scale, std::move(vars));
    }
    return engine.to(target, duration, scale, std::move(vars));
}

// Passing exactly one given point keeps flyPath from drawing a random one. The path runs through
// that point, so the flight reaches it rather than only bending towards it.
platform::tween::Handle AlignUtil::flyBalisticPath(platform::tween::TweenEngine& engine,
                                                   Node& target, Point destination,
                                                   std::optional<float> scale,
                                                   std::function<void()> onComplete,
                                                   double duration, float curvature, double delay,
                                                   bool from) {
    FlyPathOptions options;
    options.scale = scale.value_or(0);
    options.onComplete = std::move(onComplete);
    options.duration = duration;
    options.delay = delay;
    options.from = from;
    options.points = std::vector<std::optional<Point>>{
        flyBalisticControlPoint(Point{target.x(), target.y()}, destination, curvature)};
    return flyPath(engine, target, destination, std::move(options));
}

Point AlignUtil::screenCenter() {
    // Dividing by 2.0 keeps the half for odd sizes; the default 760 x 700 gives (380, 350).
    return point(STAGE_WIDTH / 2.0, STAGE_HEIGHT / 2.0);
}

Point AlignUtil::screenSize() {
    return point(STAGE_WIDTH, STAGE_HEIGHT);
}

// The result converts to an AlignReference, so it can be passed to the alignment methods to place
// something on the stage.
Rectangle AlignUtil::stageRect() {
    return Rectangle{0, 0, static_cast<float>(STAGE_WIDTH), static_cast<float>(STAGE_HEIGHT)};
}

Point AlignUtil::localToLocal(const Node* from, const Node* to, Point p) {
    if (from == nullptr || to == nullptr) {
        return Point{};
    }
    // Goes through global space, so the two nodes need not be parent and child.
    return to->globalToLocal(from->localToGlobal(p));
}

std::optional<Rectangle> AlignUtil::getBounds(AlignReference object) {
    if (!object.valid()) {
        return std::nullopt;
    }
    return object.bounds();
}

// These values repeat the initial ones in the header, so a changed default has to be changed in
// both places.
void AlignUtil::reset() {
    ROUND_COORDINATES = false;
    STAGE_WIDTH = 760;
    STAGE_HEIGHT = 700;
    FLY_PATH_DURATION = 2;
}

}  // namespace frame::core::utils
