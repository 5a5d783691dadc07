/*
 * Clamps a restored child window's size and position. Within tolerates a range whose upper bound
 * falls below its lower bound.
 */
#include "app/child_room.h"

#include <algorithm>

namespace {

// Raising high to low keeps std::clamp's precondition. For example, with areaWidth 100 and
// visibleTitleWidth 150, the upper bound -50 becomes 0, so left is always 0.
int Within(int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); }

}  // namespace

int ChildRoom::limitWidth(int width) const { return Within(width, minimumWidth, kLargest); }

int ChildRoom::limitHeight(int height) const { return Within(height, minimumHeight, kLargest); }

int ChildRoom::limitLeft(int left) const { return Within(left, 0, areaWidth - visibleTitleWidth); }

int ChildRoom::limitTop(int top) const { return Within(top, 0, areaHeight - titleBarHeight); }
