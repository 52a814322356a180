// Places nodes of the GPU tree relative to each other and to a stage
// rectangle of its own (STAGE_WIDTH x STAGE_HEIGHT, apart from the screen
// metrics): edge and centre alignment, groups, size matching, fitting into a
// box, placing beside an anchor and keeping on that stage, mirroring, and the
// control points of curved fly paths.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/core/utils/AlignReference.h"
#include "frame/core/utils/AlignTarget.h"
#include "platform/gpu/Node.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/Rectangle.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenEngine.h"

namespace frame::core::utils {

enum class KeepPlace { No, Yes };
enum class Ballistic { No, Yes };
enum class PositionRounding { No, Yes };

class AlignUtil {
public:
    using Node = platform::gpu::Node;
    using Point = platform::gpu::Point;
    using Rectangle = platform::gpu::Rectangle;

    // Round every computed coordinate and pivot to the nearest integer.
    static inline bool ROUND_COORDINATES = false;
    static inline int STAGE_WIDTH = 760;
    static inline int STAGE_HEIGHT = 700;
    static inline double FLY_PATH_DURATION = 2;

    static constexpr std::string_view ALIGN_NONE = "alignNone";
    static constexpr std::string_view ALIGN_LEFT = "alignLeft";
    static constexpr std::string_view ALIGN_CENTER = "alignCenter";
    static constexpr std::string_view ALIGN_RIGHT = "alignRight";
    static constexpr std::string_view ALIGN_TOP = "alignTop";
    static constexpr std::string_view ALIGN_MIDDLE = "alignMiddle";
    static constexpr std::string_view ALIGN_BOTTOM = "alignBottom";
    static constexpr std::string_view ALIGN_CENTER_TOP = "alignCenter-alignTop";
    static constexpr std::string_view ALIGN_CENTER_MIDDLE = "alignCenter-alignMiddle";
    static constexpr std::string_view ALIGN_CENTER_BOTTOM = "alignCenter-alignBottom";
    static constexpr std::string_view ALIGN_LEFT_TOP = "alignLeft-alignTop";
    static constexpr std::string_view ALIGN_LEFT_MIDDLE = "alignLeft-alignMiddle";
    static constexpr std::string_view ALIGN_LEFT_BOTTOM = "alignLeft-alignBottom";
    static constexpr std::string_view ALIGN_RIGHT_TOP = "alignRight-alignTop";
    static constexpr std::string_view ALIGN_RIGHT_MIDDLE = "alignRight-alignMiddle";
    static constexpr std::string_view ALIGN_RIGHT_BOTTOM = "alignRight-alignBottom";
    static constexpr std::string_view FLIP_HORIZONTAL = "flipHorizontal";
    static constexpr std::string_view FLIP_VERTICAL = "flipVertical";

    // The opposite alignment, keyed by the constant's name ("ALIGN_LEFT"
    // gives "alignRight"); nothing for an unknown name.
    static std::optional<std::string_view> OPPOSITE_DIRECTION(std::string_view constantName);

    // The target's bounds are placed against the reference's, whatever its
    // pivot. Nothing happens when either is missing.
    static void left(AlignReference reference, AlignTarget target, float offset = 0);
    static void center(AlignReference reference, AlignTarget target, float offset = 0);
    static void right(AlignReference reference, AlignTarget target, float offset = 0);
    static void top(AlignReference reference, AlignTarget target, float offset = 0);
    static void middle(AlignReference reference, AlignTarget target, float offset = 0);
    static void bottom(AlignReference reference, AlignTarget target, float offset = 0);
    static void centerTop(AlignReference reference, AlignTarget target, Point offset = {});
    static void centerMiddle(AlignReference reference, AlignTarget target, Point offset = {});
    static void centerBottom(AlignReference reference, AlignTarget target, Point offset = {});
    static void leftTop(AlignReference reference, AlignTarget target, Point offset = {});
    static void leftMiddle(AlignReference reference, AlignTarget target, Point offset = {});
    static void leftBottom(AlignReference reference, AlignTarget target, Point offset = {});
    static void rightTop(AlignReference reference, AlignTarget target, Point offset = {});
    static void rightMiddle(AlignReference reference, AlignTarget target, Point offset = {});
    static void rightBottom(AlignReference reference, AlignTarget target, Point offset = {});
    // By alignment name; ALIGN_NONE and unknown names do nothing.
    static void align(AlignReference reference, AlignTarget target, std::string_view alignment,
                      Point offset = {});
    static void multiAlign(const std::vector<Node*>& elements, std::string_view alignment);

    static void matchWidth(AlignReference reference, AlignTarget target, float extra = 0);
    static void matchHeight(AlignReference reference, AlignTarget target, float extra = 0);
    static void matchSize(AlignReference reference, AlignTarget target, Point extra = {});
    static void samePosition(AlignReference reference, AlignTarget target, Point offset = {});
    // Rounds when asked, whatever ROUND_COORDINATES says.
    static void position(Node* object, float x, float y,
                         PositionRounding rounding = PositionRounding::Yes);
    // sy 0 means sx on both axes.
    static void scale(Node* object, float sx, float sy = 0);
    static void pivotCenter(Node* object, KeepPlace keepPlace = KeepPlace::Yes);

    struct FitOptions {
        bool onlyShrink = true;
        float factor = 1;
        bool fill = false;
        std::optional<Point> offset = std::nullopt;
    };
    static void fit(AlignReference container, Node* target, const FitOptions& options);
    static void fit(AlignReference container, Node* target) {
        fit(container, target, FitOptions{});
    }
    // Fits the part of the target given by rect (in the target's own space).
    static void fitRect(AlignReference container, Node* target, Rectangle rect, float factor = 1);

    // Tries left, right, above and below the anchor, then centres on it;
    // returns the alignment of the side used (ALIGN_NONE when missing).
    static std::string_view placeAround(AlignReference anchor, AlignTarget object, Point gap = {},
                                        Point margin = {10, 10});
    // Moves the object's stage bounds back onto the stage rectangle; the
    // right and bottom edges win over the left and top. Returns the shift.
    static Point keepOnScreen(AlignTarget object, Point margin = {});
    static void flip(Node* object, std::string_view mirror);

    // The points a fly path passes through, the destination last. Without
    // given points one control point is drawn: the midpoint, pushed by
    // distance x curvatureFactor in a random whole-degree direction
    // (upward when ballistic). Empty given points are skipped.
    static std::vector<Point> flyPathPoints(
        Point start, Point destination, const std::vector<std::optional<Point>>* points = nullptr,
        float curvatureFactor = 0.3f, Ballistic ballistic = Ballistic::No);
    // The control point of a ballistic flight: perpendicular to it, on the
    // left-hand side of the direction of travel (above for a flight right).
    static Point flyBalisticControlPoint(Point start, Point destination, float curvature = 0.3f);
    // 0 means FLY_PATH_DURATION.
    static double flyPathDuration(double duration);

    struct FlyPathOptions {
        float scale = 1;
        std::function<void()> onComplete = {};
        // 0 means FLY_PATH_DURATION.
        double duration = 0;
        double delay = 0;
        // Points to pass through before the destination; none draws one.
        std::optional<std::vector<std::optional<Point>>> points = std::nullopt;
        // Runs from these values to the target's present ones.
        bool from = false;
        float curvatureFactor = 0.3f;
        Ballistic ballistic = Ballistic::No;
    };
    // Moves the target along a path through the points (cubic in-out ease),
    // scaling it on both axes; it becomes visible when the tween starts.
    static platform::tween::Handle flyPath(platform::tween::TweenEngine& engine, Node& target,
                                           Point destination, FlyPathOptions options);
    static platform::tween::Handle flyPath(platform::tween::TweenEngine& engine, Node& target,
                                           Point destination) {
        return flyPath(engine, target, destination, FlyPathOptions{});
    }
    // flyPath through the ballistic control point; without a scale the
    // target shrinks to 0 along the way.
    static platform::tween::Handle flyBalisticPath(platform::tween::TweenEngine& engine,
                                                   Node& target, Point destination,
                                                   std::optional<float> scale = std::nullopt,
                                                   std::function<void()> onComplete = {},
                                                   double duration = 0, float curvature = 0.3f,
                                                   double delay = 0, bool from = false);

    static Point screenCenter();
    static Point screenSize();
    static Rectangle stageRect();
    // (0, 0) when either node is missing.
    static Point localToLocal(const Node* from, const Node* to, Point point);
    static std::optional<Rectangle> getBounds(AlignReference object);

    // Back to the built-in settings; for tests.
    static void reset();
};

}  // namespace frame::core::utils
