#pragma once
// The workshop's decorating pieces: the transform tool, the template every placed decoration is
// copied from, and the outlines that keep dragged decorations on the candy (one per candy shape)
// and around it on the second page.
#include <array>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "game/decoration/decoration.hpp"
#include "game/scenes/scene_kit.hpp"

class DecorationTransform;
class DecorationsMenuScript;

namespace scenes::decoration_tool {

/// The frame's size when the tool is made (a new decoration is this minus 20 each way).
inline constexpr float kFrameStart = 180;
/// The chain that holds the toys: the toys' box grown by a fresh toy's radius (world units).
inline constexpr float kPageTwoMargin = (kFrameStart - 20) * Decoration::kColliderPerSize / 192.0f;

PictureSpec Frame();
PictureSpec Handle();
PictureSpec Delete();
std::vector<PictureSpec> All();

/// The tool "DecorationTransform" under `holder`, drawn above its siblings there.
DecorationTransform* BuildTool(engine::GameObject* holder, DecorationsMenuScript* menu);
/// The template "_prefabDecoration" (picture, circle collider on "Decoration", kinematic body,
/// Decoration), kept under an inactive "Templates" object below `parent`.
engine::GameObject* BuildTemplate(engine::GameObject* parent);
/// The five outlines under `parent` (inactive): 0-3 the candy shapes' drawn edges with the
/// stick's head at `head` (canvas units from the centre), 4 the second page's box.
std::array<engine::GameObject*, 5> BuildEdges(engine::GameObject* parent, engine::Vec2 head);

/// Outline of candy shape 1..4 in the candy picture's space (canvas units, y up, origin at the
/// stick's head), clockwise on the screen.
std::vector<engine::Vec2> CandyEdge(int shape);
/// The second page's box in world units, clockwise on the screen.
std::vector<engine::Vec2> PageTwoEdge();

}  // namespace scenes::decoration_tool
