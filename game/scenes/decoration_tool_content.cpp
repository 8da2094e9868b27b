// The transform tool, the decorations' template and the outlines that hold dragged decorations.
//
// The tool's frame is a nine-sliced square; the handle sits on its lower right corner and the
// delete button on its upper left, both children of the frame so they turn and grow with it.
// Both controls have round colliders on the layer "DecorationTransform", which a press asks for
// before the decorations; their hit areas are 140 canvas units wide, for small fingers.
#include "game/scenes/decoration_tool_content.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/art/decoration_tool_pictures.hpp"
#include "game/art/workshop_pictures.hpp"
#include "game/decoration/decoration.hpp"
#include "game/decoration/decoration_transform.hpp"
#include "game/decoration/decorations_menu_script.hpp"

namespace scenes::decoration_tool {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kControl = 140;       // the controls' hit areas, canvas units
constexpr float kUnitsPerWorld = 192;  // the workshop camera's canvas units per world unit
constexpr int kEdgePoints = 72;

}  // namespace

PictureSpec Frame() {
  return {"decoration-frame", {230, 230}, 1, [](int w, int) { return art::DecorationFrame(w); }};
}
PictureSpec Handle() {
  return {"decoration-handle", {kControl, kControl}, 1, [](int w, int) { return art::DecorationHandle(w); }};
}
PictureSpec Delete() {
  return {"decoration-delete", {kControl, kControl}, 1, [](int w, int) { return art::DecorationDelete(w); }};
}
std::vector<PictureSpec> All() { return {Frame(), Handle(), Delete()}; }

DecorationTransform* BuildTool(GameObject* holder, DecorationsMenuScript* menu) {
  GameObject* o = engine::CreateObject("DecorationTransform", holder);
  Place(o, kCentre, {0, 0}, {kFrameStart, kFrameStart});
  o->AddComponent<engine::GroupFader>();

  GameObject* frame = engine::CreateObject("BoxImage", o);
  Place(frame, kCentre, {0, 0}, {kFrameStart, kFrameStart});
  engine::TexturePtr framePicture = Picture(Frame());
  auto* box = AddImage(frame, framePicture);
  box->raycastTarget = false;
  box->sliced = true;
  // The picture is painted for 230 units; its corners keep their size when the frame is smaller.
  const float pixels = framePicture ? static_cast<float>(framePicture->Width()) : 230;
  const float border = art::DecorationFrameBorder(static_cast<int>(pixels));
  box->border = {border, border, border, border};
  box->pixelsPerUnit = pixels / 230.0f;

  auto control = [&](const char* name, Vec2 anchor, const PictureSpec& spec) {
    GameObject* c = engine::CreateObject(name, frame);
    Place(c, anchor, {0, 0}, {kControl, kControl});
    c->layer = DecorationTransform::kToolLayer;
    AddImage(c, Picture(spec));
    auto* circle = c->AddComponent<engine::CircleCollider2D>();
    circle->radius = kControl * 0.5f;
    circle->isTrigger = true;
    return c;
  };
  GameObject* handle = control("ButtonScale", {1, 0}, Handle());
  GameObject* del = control("ButtonDelete", {0, 1}, Delete());
  auto* button = del->AddComponent<engine::Button>();
  button->AddTarget(o, "ButtonDeleteClicked");

  auto* tool = o->AddComponent<DecorationTransform>();
  tool->BoxImage = box;
  tool->ButtonScale = handle;
  tool->ButtonDelete = del;
  tool->decorationsMenu = menu;
  handle->AddComponent<DecorationScaleHandle>()->tool = tool;
  return tool;
}

GameObject* BuildTemplate(GameObject* parent) {
  GameObject* templates = engine::CreateObject("Templates", parent);
  Place(templates, kCentre, {0, 0}, {100, 100});
  templates->SetActive(false);
  GameObject* t = engine::CreateObject("_prefabDecoration", templates);
  const float size = kFrameStart - 20;
  Place(t, kCentre, {0, 0}, {size, size});
  t->layer = DecorationTransform::kDecorationLayer;
  AddImage(t, nullptr);
  auto* circle = t->AddComponent<engine::CircleCollider2D>();
  circle->radius = size * Decoration::kColliderPerSize;
  circle->isTrigger = true;
  circle->friction = 0;  // slides along the candy's edge
  // Decorations never meet one another: a dragged one passes over the rest, and a thousand of
  // them piled on the candy cost the physics step nothing.
  circle->collisionGroup = -1;
  auto* body = t->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::BodyType::Kinematic);
  body->SetGravityScale(0);
  body->SetFixedRotation(true);  // only the handle turns a decoration
  t->AddComponent<Decoration>();
  return t;
}

std::vector<Vec2> CandyEdge(int shape) {
  std::vector<Vec2> out;
  // The candy picture is 600 units square with the stick's head at (300, 468) of it (y down).
  for (const Vec2 p : art::CandyShapeOutline(shape, kEdgePoints)) out.push_back({p.x - 300, 468 - p.y});
  return out;
}

std::vector<Vec2> PageTwoEdge() {
  const float l = Decoration::kToyLeft - kPageTwoMargin, r = Decoration::kToyRight + kPageTwoMargin;
  const float b = Decoration::kToyBottom - kPageTwoMargin, t = Decoration::kToyTop + kPageTwoMargin;
  return {{l, t}, {r, t}, {r, b}, {l, b}};
}

std::array<GameObject*, 5> BuildEdges(GameObject* parent, Vec2 head) {
  std::array<GameObject*, 5> edges{};
  for (int i = 0; i < 5; ++i) {
    const bool candy = i < 4;
    GameObject* e = engine::CreateObject(candy ? "ShapeEdge" + std::to_string(i + 1) : std::string("PageTwoEdge"), parent);
    Place(e, kCentre, candy ? head : Vec2{0, 0}, {100, 100});
    auto* edge = e->AddComponent<engine::EdgeCollider2D>();
    if (candy) {
      edge->points = CandyEdge(i + 1);
    } else {
      for (const Vec2 p : PageTwoEdge()) edge->points.push_back(p * kUnitsPerWorld);
    }
    edge->points.push_back(edge->points.front());  // closed
    e->SetActive(false);
    edges[static_cast<size_t>(i)] = e;
  }
  return edges;
}

}  // namespace scenes::decoration_tool
