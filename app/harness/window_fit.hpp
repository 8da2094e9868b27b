#pragma once
/// Where the game's window opens on the desktop: the largest portrait 9:16 window whose outer
/// frame (the size plus the window manager's borders) fits the display's usable area (the screen
/// less task bars and docks), centred in that area, and never larger than the canvas itself.
/// On a 1366 × 768 laptop with a 32-pixel title bar that is 414 × 736 rather than a 540 × 960
/// window cut off at the bottom, where the collect and start buttons are.
namespace app {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

/// `usable`: the display's usable area in screen coordinates; `maxW` × `maxH`: the largest
/// window wanted (a 9:16 size). A usable area too small for anything gives the smallest window
/// of 90 × 160 at the area's corner.
WindowRect FitWindow(const WindowRect& usable, const WindowBorders& borders, int maxW, int maxH);

}  // namespace app
