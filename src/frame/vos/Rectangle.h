// A plain rectangle of stage units.
#pragma once

namespace frame::vos {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rectangle&) const = default;
};

}  // namespace frame::vos
