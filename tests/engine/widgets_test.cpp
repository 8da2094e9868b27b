// Scroll views, grid layout, nine-slice images and particle systems.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.hpp"
#include "engine/particles/particles.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

/// A null renderer that keeps every draw: its vertices, indices, texture and the clip it had.
class RecordingRenderer : public engine::NullRenderer {
 public:
  struct Draw {
    const engine::Texture* texture;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    std::optional<engine::PixelRect> clip;
  };
  RecordingRenderer() : NullRenderer(engine::Screen::Width(), engine::Screen::Height()) {}
  void DrawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices, engine::BlendMode blend) override {
    draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, ClipRect()});
    NullRenderer::DrawTriangles(texture, vertices, indices, blend);
  }
  bool DrawsPixels() const override { return true; }
  std::vector<Draw> draws;
};

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().AddSystem(&engine::EventSystem::Get());
    engine::Runtime::Get().AddSystem(&engine::ParticleSystems::Get());
    engine::Screen::SetSize(1080, 1920);
    canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().RemoveSystem(&engine::EventSystem::Get());
    engine::Runtime::Get().RemoveSystem(&engine::ParticleSystems::Get());
    engine::Runtime::Get().SetRenderer(nullptr);
    engine::Assets::Clear();
    engine::Screen::SetSize(1080, 1920);
  }

  GameObject* Box(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = engine::CreateObject(name, parent);
    auto& r = o->Rect();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.size = size;
    o->AddComponent<engine::UiImage>();
    return o;
  }

  /// A vertical list: a 600 x 800 viewport in the middle of the canvas and a 600 x 3000 content
  /// hung from its top edge.
  engine::ScrollView* VerticalList() {
    viewport = Box(canvas, "Viewport", {0.5f, 0.5f}, {0, 0}, {600, 800});
    content = Box(viewport, "Content", {0.5f, 1}, {0, 0}, {600, 3000}, {0.5f, 1});
    auto* sv = viewport->AddComponent<engine::ScrollView>();
    sv->content = content;
    sv->horizontal = false;
    return sv;
  }
  Vec2 ContentPos() const { return content->Rect().anchoredPosition; }

  /// Screen pixels of a canvas point at the current screen size.
  Vec2 Screen(Vec2 canvasPoint) const {
    const float s = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
    return {canvasPoint.x * s, canvasPoint.y * s};
  }
  Vec2 Middle() const { return Screen(canvas->GetComponent<engine::Canvas>()->Size() * 0.5f); }

  void Press(Vec2 p) { Input(engine::InputType::PointerDown, p); }
  void MoveTo(Vec2 p) { Input(engine::InputType::PointerMove, p); }
  void Release(Vec2 p) { Input(engine::InputType::PointerUp, p); }
  void Input(engine::InputType type, Vec2 p) {
    engine::Runtime::Get().PushInput({type, p});
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Get().Step(16667);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }

  GameObject* canvas = nullptr;
  GameObject* viewport = nullptr;
  GameObject* content = nullptr;
};

// ---- Scroll view ----

TEST_F(WidgetsTest, DraggingMovesTheContentWithThePointerOnEveryScreen) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1080, 1920}, Case{540, 960}, Case{1536, 2048}}) {
    engine::Screen::SetSize(c.w, c.h);
    engine::ScrollView* sv = VerticalList();
    Step();
    const float scale = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
    const Vec2 start = Middle();
    Press(start);
    // A diagonal drag: only the vertical part moves a vertical list.
    for (int i = 1; i <= 6; ++i) {
      MoveTo({start.x + 10.0f * static_cast<float>(i), start.y + 50.0f * static_cast<float>(i)});
      EXPECT_NEAR(ContentPos().y, 50.0f * static_cast<float>(i) / scale, 0.01f) << c.w << "x" << c.h << " step " << i;
      EXPECT_EQ(ContentPos().x, 0.0f);
    }
    EXPECT_TRUE(sv->IsDragging());
    Release({start.x + 60, start.y + 300});
    EXPECT_FALSE(sv->IsDragging());
    engine::Destroy(viewport);
    Step();
  }
}

TEST_F(WidgetsTest, AFlingGlidesOnAndSlowsToAStopButAHeldFingerDoesNot) {
  engine::ScrollView* sv = VerticalList();
  Step();
  const Vec2 p = Middle();
  Press(p);
  for (int i = 1; i <= 10; ++i) MoveTo({p.x, p.y + 20.0f * static_cast<float>(i)});
  Release({p.x, p.y + 200});
  // 20 pixels a frame at 60 frames a second, after one frame of gliding.
  const float rate = std::log(1 / 0.135f);
  EXPECT_NEAR(sv->velocity.y, 1200.0f * std::exp(-rate / 60), 12.0f);
  const float released = ContentPos().y, releaseSpeed = sv->velocity.y;
  float lastSpeed = sv->velocity.y, lastY = released;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Step();
    EXPECT_GE(ContentPos().y, lastY);
    EXPECT_LE(sv->velocity.y, lastSpeed);
    lastY = ContentPos().y;
    lastSpeed = sv->velocity.y;
  }
  EXPECT_EQ(sv->velocity.y, 0.0f);
  // Speed falling by 0.135 a second: the glide covers v / ln(1 / 0.135) in all.
  EXPECT_NEAR(lastY - released, releaseSpeed / rate, 1.0f);
  Step(30);
  EXPECT_EQ(ContentPos().y, lastY);

  // A touch stops a glide, even one that lands on a picture in the list.
  Press(p);
  for (int i = 1; i <= 10; ++i) MoveTo({p.x, p.y - 20.0f * static_cast<float>(i)});
  Release({p.x, p.y - 200});
  ASSERT_LT(sv->velocity.y, -500.0f);
  Box(content, "Item", {0.5f, 1}, {0, -1500}, {600, 3000})->AddComponent<engine::Button>();
  Press(p);
  EXPECT_EQ(sv->velocity.y, 0.0f);
  const float touched = ContentPos().y;

  // A finger that stops before it lifts leaves the list still.
  for (int i = 1; i <= 5; ++i) MoveTo({p.x, p.y + 30.0f * static_cast<float>(i)});
  Step(10);
  Release({p.x, p.y + 150});
  EXPECT_EQ(sv->velocity.y, 0.0f);
  Step(30);
  EXPECT_NEAR(ContentPos().y, touched + 150, 0.01f);
}

TEST_F(WidgetsTest, PulledPastAnEndTheContentResistsAndComesBackOrStops) {
  struct Case {
    engine::ScrollView::MovementType type;
    bool springs;
  };
  for (const Case c : {Case{engine::ScrollView::MovementType::Elastic, true},
                       Case{engine::ScrollView::MovementType::Clamped, false}}) {
    engine::ScrollView* sv = VerticalList();
    sv->movementType = c.type;
    Step();
    // Down from the top end: past it at once.
    const Vec2 p = Middle();
    Press(p);
    for (int i = 1; i <= 6; ++i) MoveTo({p.x, p.y - 50.0f * static_cast<float>(i)});
    if (c.springs) {
      EXPECT_LT(ContentPos().y, -20.0f);
      EXPECT_GT(ContentPos().y, -300.0f);  // less than the finger went
    } else {
      EXPECT_EQ(ContentPos().y, 0.0f);
    }
    Release({p.x, p.y - 300});
    StepSeconds(1);
    EXPECT_NEAR(ContentPos().y, 0.0f, 1e-3f);
    EXPECT_EQ(sv->velocity.y, 0.0f);

    // A fling towards the far end runs into it and settles exactly there.
    sv->SetNormalizedPosition({0, 0.1f});
    Press(p);
    for (int i = 1; i <= 8; ++i) MoveTo({p.x, p.y + 40.0f * static_cast<float>(i)});
    Release({p.x, p.y + 320});
    StepSeconds(3);
    EXPECT_NEAR(ContentPos().y, 2200.0f, 0.01f);
    EXPECT_NEAR(sv->NormalizedPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(sv->velocity.y, 0.0f);
    engine::Destroy(viewport);
    Step();
  }
}

TEST_F(WidgetsTest, NormalizedPositionRoundTripsAndTellsListeners) {
  // A horizontal strip of ten 150-wide items in a 600-wide viewport, pivoted at its left end.
  viewport = Box(canvas, "Strip", {0.5f, 0.5f}, {0, 0}, {600, 100});
  content = Box(viewport, "Items", {0, 0.5f}, {0, 0}, {1500, 100}, {0, 0.5f});
  auto* sv = viewport->AddComponent<engine::ScrollView>();
  sv->content = content;
  sv->vertical = false;
  std::vector<Vec2> heard;
  sv->onValueChanged.push_back([&](Vec2 v) { heard.push_back(v); });
  Step();

  EXPECT_NEAR(sv->HorizontalNormalizedPosition(), 0.0f, 1e-5f);
  for (float x : {0.0f, 0.25f, 0.5f, 1.0f, 0.0f}) {
    sv->velocity = {500, 0};
    sv->SetHorizontalNormalizedPosition(x);
    EXPECT_NEAR(sv->HorizontalNormalizedPosition(), x, 1e-5f);
    EXPECT_NEAR(ContentPos().x, -900.0f * x, 1e-3f);  // 1500 - 600 to cross
    EXPECT_EQ(sv->velocity.x, 0.0f);                    // setting the position stops a glide
  }
  ASSERT_EQ(heard.size(), 4u);  // the first 0 moved nothing
  EXPECT_NEAR(heard[2].x, 1.0f, 1e-5f);
  // Another script moving the content is heard at the list's next frame.
  content->Rect().anchoredPosition.x = -450;
  Step();
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_NEAR(heard.back().x, 0.5f, 1e-5f);

  // Three items fit: nothing to scroll, and the strip stays at its start.
  content->Rect().size.x = 450;
  content->Rect().anchoredPosition.x = 0;
  sv->SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(ContentPos().x, 0.0f);
  EXPECT_EQ(sv->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(WidgetsTest, ADragThatStartsOnAButtonInTheListScrollsWhileATapClicks) {
  engine::ScrollView* sv = VerticalList();
  GameObject* item = Box(content, "Item", {0.5f, 1}, {0, -400}, {400, 200});
  int clicks = 0;
  item->AddComponent<engine::Button>()->listeners.push_back([&] { ++clicks; });
  Step();
  const Vec2 p = Middle();

  Press(p);
  Release(p);
  EXPECT_EQ(clicks, 1);

  Press(p);
  MoveTo({p.x, p.y + 5});  // under the drag threshold: still a press
  EXPECT_FALSE(sv->IsDragging());
  MoveTo({p.x, p.y + 60});
  MoveTo({p.x, p.y + 90});
  EXPECT_TRUE(sv->IsDragging());
  EXPECT_NEAR(ContentPos().y, 90.0f, 0.01f);
  Release({p.x, p.y + 90});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, AClippingListDrawsAndTakesHitsOnlyInsideItsViewport) {
  RecordingRenderer renderer;
  engine::Runtime::Get().SetRenderer(&renderer);
  engine::ScrollView* sv = VerticalList();
  sv->clipChildren = true;
  GameObject* inside = Box(content, "Inside", {0.5f, 1}, {0, -100}, {200, 100});
  GameObject* below = Box(content, "Below", {0.5f, 1}, {0, -1200}, {200, 100});
  Box(canvas, "After", {0.5f, 0.5f}, {0, 0}, {50, 50});
  Step();

  engine::UiRenderSystem::Get().DrawScene(renderer);
  // Canvas-sized drawing at 1080 x 1920: the viewport spans x 240..840, y 560..1360 (y down).
  const engine::PixelRect view{240, 560, 600, 800};
  ASSERT_EQ(renderer.draws.size(), 5u);  // viewport, content, inside, below, after
  EXPECT_FALSE(renderer.draws[0].clip);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(renderer.draws[i].clip, view) << i;
  EXPECT_FALSE(renderer.draws[4].clip);
  EXPECT_FALSE(renderer.ClipRect());

  const Vec2 belowCentre = engine::ComputeGeometry(below).ScreenCenter();
  EXPECT_TRUE(engine::PassesScrollClips(inside, engine::ComputeGeometry(inside).ScreenCenter()));
  EXPECT_FALSE(engine::PassesScrollClips(below, belowCentre));
  sv->clipChildren = false;
  EXPECT_TRUE(engine::PassesScrollClips(below, belowCentre));
}

// ---- Grid layout ----

TEST_F(WidgetsTest, GridPlacesChildrenInTheirCells) {
  using G = engine::GridLayout;
  struct Case {
    G::Constraint constraint;
    int count;
    G::Corner corner;
    G::Axis axis;
    std::vector<std::pair<int, int>> cells;  ///< expected column and row of each of 5 children
  };
  const Case cases[] = {
      {G::Constraint::FixedColumnCount, 3, G::Corner::UpperLeft, G::Axis::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::Axis::Vertical, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
      {G::Constraint::FixedColumnCount, 3, G::Corner::UpperRight, G::Axis::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
      {G::Constraint::FixedRowCount, 1, G::Corner::UpperLeft, G::Axis::Vertical, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    GameObject* grid = Box(canvas, "Grid", {0.5f, 0.5f}, {0, 0}, {800, 800});
    auto* layout = grid->AddComponent<G>();
    layout->cellSize = {100, 80};
    layout->spacing = {10, 20};
    layout->padding = {5, 0, 7, 0};
    layout->constraint = c.constraint;
    layout->constraintCount = c.count;
    layout->startCorner = c.corner;
    layout->startAxis = c.axis;
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) children.push_back(engine::CreateObject("Cell", grid));
    children[2]->SetActive(false);  // inactive children take no cell
    children.erase(children.begin() + 2);
    layout->Rebuild();
    const G::Grid counts = layout->CellCounts();
    for (size_t i = 0; i < children.size(); ++i) {
      const auto [col, row] = c.cells[i];
      const engine::RectTransform& r = children[i]->Rect();
      // From the grid's top-left corner to the cell's centre (the children's pivot).
      const float x = 5 + static_cast<float>(col) * 110 + 50;
      const float y = -(7 + static_cast<float>(row) * 100 + 40);
      EXPECT_EQ(r.anchorMin, (Vec2{0, 1})) << i;
      EXPECT_EQ(r.size, (Vec2{100, 80})) << i;
      EXPECT_NEAR(r.anchoredPosition.x, x, 1e-3f) << "child " << i << " case " << &c - cases;
      EXPECT_NEAR(r.anchoredPosition.y, y, 1e-3f) << "child " << i << " case " << &c - cases;
      EXPECT_LT(col, counts.columns);
      EXPECT_LT(row, counts.rows);
    }
    engine::Destroy(grid);
    Step();
  }
}

TEST_F(WidgetsTest, GridFollowsNewChildrenAndSizesItsContentForTheList) {
  // A one-row strip, as a carousel uses: the fitter makes the content as wide as its cells.
  GameObject* strip = Box(canvas, "Strip", {0, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f});
  auto* fitter = strip->AddComponent<engine::FitToGrid>();
  fitter->width = fitter->height = true;
  auto* layout = strip->AddComponent<engine::GridLayout>();
  layout->cellSize = {150, 100};
  layout->spacing = {30, 0};
  layout->constraint = engine::GridLayout::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  for (int i = 0; i < 4; ++i) engine::CreateObject("Item", strip);
  Step();
  EXPECT_EQ(strip->Rect().size, (Vec2{4 * 150 + 3 * 30, 100}));

  GameObject* added = engine::CreateObject("Item", strip);
  Step();
  EXPECT_EQ(strip->Rect().size.x, 5 * 150 + 4 * 30);
  EXPECT_NEAR(added->Rect().anchoredPosition.x, 4 * 180 + 75, 1e-3f);
}

// ---- Nine-slice ----

TEST_F(WidgetsTest, NineSliceKeepsItsCornersWhateverTheSize) {
  RecordingRenderer renderer;
  engine::Runtime::Get().SetRenderer(&renderer);
  engine::Image picture{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
  const engine::TexturePtr texture = renderer.CreateTexture(picture);
  struct Case {
    Vec2 size;
    float pixelsPerUnit;
    float left, right, bottom, top;  ///< expected corner sizes, canvas units
  };
  const Case cases[] = {
      {{200, 100}, 1, 16, 8, 4, 12},
      {{900, 600}, 1, 16, 8, 4, 12},  // grown: same corners
      {{900, 600}, 2, 8, 4, 2, 6},
      {{12, 8}, 1, 8, 4, 2, 6},  // smaller than its corners: they shrink in proportion
  };
  for (const Case& c : cases) {
    GameObject* panel = Box(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, c.size);
    auto* image = panel->GetComponent<engine::UiImage>();
    image->sprite = texture;
    image->sliced = true;
    image->border = {16, 4, 8, 12};  // left, bottom, right, top
    image->pixelsPerUnit = c.pixelsPerUnit;
    renderer.draws.clear();
    engine::UiRenderSystem::Get().DrawScene(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& d = renderer.draws[0];
    EXPECT_EQ(d.texture, texture.get());
    ASSERT_EQ(d.vertices.size(), 16u);
    EXPECT_EQ(d.indices.size(), 54u);
    // The grid of vertices: columns left to right, rows bottom to top (pixels run down).
    const float x0 = 540 - c.size.x / 2, x3 = 540 + c.size.x / 2;
    const float yBottom = 960 + c.size.y / 2, yTop = 960 - c.size.y / 2;
    const float xs[4] = {x0, x0 + c.left, x3 - c.right, x3};
    const float ys[4] = {yBottom, yBottom - c.bottom, yTop + c.top, yTop};
    const float us[4] = {0, 16.0f / 64, 1 - 8.0f / 64, 1};
    const float vs[4] = {1, 1 - 4.0f / 32, 12.0f / 32, 0};
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        const engine::Vertex& v = d.vertices[static_cast<size_t>(row * 4 + col)];
        EXPECT_NEAR(v.position.x, xs[col], 1e-3f) << c.size.x << " col " << col;
        EXPECT_NEAR(v.position.y, ys[row], 1e-3f) << c.size.y << " row " << row;
        EXPECT_NEAR(v.uv.x, us[col], 1e-6f);
        EXPECT_NEAR(v.uv.y, vs[row], 1e-6f);
      }
    }
    engine::Destroy(panel);
    Step();
  }
}

// ---- Particles ----

class ParticlesTest : public WidgetsTest {
 protected:
  engine::ParticleSystem* Emitter(Vec2 pos = {0, 0}) {
    GameObject* o = engine::CreateObject("Sparkles", canvas);
    o->Rect().anchoredPosition = pos;
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->rate = 0;
    ps->lifetimeMin = ps->lifetimeMax = 100;
    ps->speedMin = ps->speedMax = 0;
    return ps;
  }
  /// The centres of the particles drawn by `draw`, in canvas units.
  static std::vector<Vec2> Centres(const RecordingRenderer::Draw& draw) {
    std::vector<Vec2> out;
    for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
      Vec2 c{0, 0};
      for (size_t k = 0; k < 4; ++k) c = c + draw.vertices[i + k].position * 0.25f;
      out.push_back({c.x, 1920 - c.y});
    }
    return out;
  }
};

TEST_F(ParticlesTest, RateAndBurstsEmitOnTimeUpToTheLimit) {
  auto* steady = Emitter();
  steady->rate = 30;
  auto* bursts = Emitter();
  bursts->duration = 1;
  bursts->bursts = {{0, 25, 1, 0}, {0.5f, 10, 2, 0.1f}};
  auto* capped = Emitter();
  capped->rate = 1000;
  capped->maxParticles = 50;
  Step();
  EXPECT_EQ(bursts->ParticleCount(), 25);
  Step(32);  // 0.55 s
  EXPECT_EQ(bursts->ParticleCount(), 35);
  Step(7);  // 0.67 s: the second of the two repeats
  EXPECT_EQ(bursts->ParticleCount(), 45);
  Step(20);  // 1 s
  EXPECT_EQ(steady->ParticleCount(), 30);
  Step(2);  // the next cycle of a looping system bursts again
  EXPECT_EQ(bursts->ParticleCount(), 45 + 25);
  Step(58);  // 2 s
  EXPECT_EQ(steady->ParticleCount(), 60);
  EXPECT_EQ(capped->ParticleCount(), 50);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifeAndStopLetsThemFinish) {
  auto* ps = Emitter();
  ps->rate = 20;
  ps->lifetimeMin = ps->lifetimeMax = 1;
  StepSeconds(1);
  EXPECT_NEAR(ps->ParticleCount(), 20, 1);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  int last = ps->ParticleCount();
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_LE(ps->ParticleCount(), last);  // nothing new is born
    last = ps->ParticleCount();
  }
  EXPECT_GT(last, 0);
  StepSeconds(0.55f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsShowing());

  // A system that does not loop emits for one cycle and stops by itself.
  ps->loop = false;
  ps->duration = 0.5f;
  ps->Play();
  StepSeconds(0.5f);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);
  Step(30);
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);  // alive for a second, no more births
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticlesTest, EachSystemDrawsInOneCallAndASeedReplaysTheSameParticles) {
  RecordingRenderer renderer;
  engine::Runtime::Get().SetRenderer(&renderer);
  std::vector<engine::ParticleSystem*> systems;
  for (uint32_t seed : {7u, 7u, 8u}) {
    auto* ps = Emitter();
    ps->seed = seed;
    ps->bursts = {{0, 40, 1, 0}};
    ps->speedMin = 50;
    ps->speedMax = 400;
    ps->spread = 360;
    systems.push_back(ps);
  }
  StepSeconds(0.5f);
  engine::UiRenderSystem::Get().DrawScene(renderer);
  ASSERT_EQ(renderer.draws.size(), 3u);
  for (const auto& d : renderer.draws) {
    EXPECT_EQ(d.vertices.size(), 40u * 4);
    EXPECT_EQ(d.indices.size(), 40u * 6);
    EXPECT_NE(d.texture, nullptr);  // the soft dot made for them
  }
  EXPECT_EQ(Centres(renderer.draws[0]), Centres(renderer.draws[1]));
  EXPECT_NE(Centres(renderer.draws[0]), Centres(renderer.draws[2]));
}

TEST_F(ParticlesTest, ParticlesFlyFallAndTrailBehindAMovingEmitterInWorldSpace) {
  RecordingRenderer renderer;
  engine::Runtime::Get().SetRenderer(&renderer);
  auto* local = Emitter({-200, 0});
  auto* world = Emitter({-200, 0});
  for (auto* ps : {local, world}) {
    ps->bursts = {{0, 1, 1, 0}};
    ps->speedMin = ps->speedMax = 100;
    ps->direction = 0;  // to the right
    ps->gravity = {0, -100};
  }
  world->space = engine::ParticleSystem::Space::World;
  StepSeconds(1);
  world->gameObject()->Rect().anchoredPosition.x += 300;
  local->gameObject()->Rect().anchoredPosition.x += 300;
  engine::UiRenderSystem::Get().DrawScene(renderer);
  ASSERT_EQ(renderer.draws.size(), 2u);
  const Vec2 l = Centres(renderer.draws[0]).at(0), w = Centres(renderer.draws[1]).at(0);
  // A second at 100 to the right, falling half of g t² (to the frame's step).
  EXPECT_NEAR(w.x, 540 - 200 + 100, 0.5f);
  EXPECT_NEAR(w.y, 960 - 50, 1.5f);
  // The local particle moved with its emitter; the world one stayed where it flew.
  EXPECT_NEAR(l.x, w.x + 300, 0.01f);
  EXPECT_NEAR(l.y, w.y, 0.01f);
}

}  // namespace
