// The classic view classes that get the base mediator when they reach the
// stage, by exact class name: every panel class and every sub-view class of
// the screens. A subclass is mediated only when it is listed itself.
#pragma once

#include <span>
#include <string_view>

namespace frame::core {

std::span<const std::string_view> mediatedViewClasses();

}  // namespace frame::core
