#pragma once

// The room a child window restored from a file gets in the frame: at least its minimum size, at
// most a sane maximum, and the start of its title bar inside the frame's area, so that it can
// always be seen, grabbed and moved, whatever the file says.
struct ChildRoom {
  static constexpr int kLargest = 16384;

  int minimumWidth = 0;
  int minimumHeight = 0;
  int areaWidth = 0;
  int areaHeight = 0;
  int titleBarHeight = 0;
  int visibleTitleWidth = 0;  // how much of the title bar stays inside at the right edge

  int limitWidth(int width) const;
  int limitHeight(int height) const;
  int limitLeft(int left) const;
  int limitTop(int top) const;
};
