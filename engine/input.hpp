#pragma once
/// Input as the engine sees it: one pointer (mouse or first finger) in screen pixels from the
/// bottom-left corner, the back key, and the application's pause and quit.
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class InputType { PointerDown, PointerMove, PointerUp, Back, Pause, Resume, Quit };

struct InputEvent {
  InputType type = InputType::PointerMove;
  Vec2 position;  ///< screen pixels from the bottom-left, for pointer events
};

/// What happened to the input during one frame.
struct FrameInput {
  std::vector<InputEvent> events;  ///< in arrival order
  Vec2 pointer;                    ///< position at the end of the frame's events
  bool pointerHeld = false;        ///< pressed at the end of the frame's events
  bool pointerDown = false;        ///< a press began this frame
  bool pointerUp = false;          ///< a press ended this frame
  bool back = false;               ///< the back key was pressed this frame
};

}  // namespace engine
