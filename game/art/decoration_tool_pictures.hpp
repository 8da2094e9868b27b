#pragma once
/// The transform tool's pictures: the frame round the active decoration, the turn-and-grow
/// handle on its corner and the delete button. Straight alpha, transparent round the drawn
/// thing, exactly the size asked for; safe on worker threads.
#include "engine/render/renderer.hpp"

namespace art {

/// A rounded square frame line, white with a deep pink edge, designed at 230 x 230 and meant to
/// be drawn nine-sliced (corners of DecorationFrameBorder() pixels at that size), so it keeps
/// its line width whatever its size.
engine::Image DecorationFrame(int size);
/// The corner width of DecorationFrame in pixels for a picture `size` pixels wide.
float DecorationFrameBorder(int size);
/// A round sky-blue button with a bold white two-headed arrow from its upper left to its lower
/// right (the frame's diagonal): "pull me". The disc fills about 70 % of the square.
engine::Image DecorationHandle(int size);
/// A round coral button with a white cross. The disc fills about 70 % of the square.
engine::Image DecorationDelete(int size);

}  // namespace art
