// The render pass on an offscreen frame: cameras, world sprites, captures into render targets,
// textures with pixel access, the alpha-mask material, premultiplied layers and device resets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/render/assets.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world/sprite_renderer.hpp"

namespace engine {
namespace {

struct Rgba {
  int r, g, b, a;
};

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                       << ") want (" << want.r << "," << want.g << "," << want.b << "," << want.a
                                       << ")";
}

Rgba Bytes(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

/// The pixel at x, y counted from the bottom-left, as the engine's screen points are.
Rgba At(const Image& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Rgba At(const Texture2D& texture, int x, int y) {
  const Color c = texture.GetPixel(x, y);
  return Bytes(c);
}

constexpr Color kDark{0.1f, 0.1f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// --- screen and world, logic only ----------------------------------------------------------

TEST(CameraMathTest, ScreenAndWorldPointsRoundTripOnEveryScreen) {
  Runtime::Get().Reset();
  NullRenderer null(64, 64);
  struct Case {
    int w, h;
    Vec3 cameraAt;
    int targetW = 0, targetH = 0;  ///< a target texture instead of the screen
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, -10}},  {1536, 2048, {0, 0, -10}},       {1080, 2400, {0, 0, -10}},
      {720, 1280, {3, -1.5f, -10}}, {1080, 1920, {0, 0, -10}, 256, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " target " + std::to_string(c.targetW));
    Screen::SetSize(c.w, c.h);
    // The camera hangs under a parent: its world position is what counts.
    GameObject* rig = CreateObject("Rig");
    rig->transform.position = {c.cameraAt.x - 1, c.cameraAt.y + 2, 0};
    GameObject* o = CreateObject("Camera", rig);
    o->transform.position = {1, -2, c.cameraAt.z};
    auto* camera = o->AddComponent<Camera>();
    if (c.targetW) camera->targetTexture = null.CreateRenderTarget(c.targetW, c.targetH);
    const float w = static_cast<float>(c.targetW ? c.targetW : c.w), h = static_cast<float>(c.targetW ? c.targetH : c.h);
    const float unit = h / 10;  // pixels per world unit: 10 units high

    const Vec3 centre = camera->WorldToScreenPoint({c.cameraAt.x, c.cameraAt.y, 0});
    EXPECT_NEAR(centre.x, w / 2, 1e-3);
    EXPECT_NEAR(centre.y, h / 2, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    const Vec3 top = camera->WorldToScreenPoint({c.cameraAt.x + 1, c.cameraAt.y + 5, 0});
    EXPECT_NEAR(top.x, w / 2 + unit, 1e-2);
    EXPECT_NEAR(top.y, h, 1e-2);
    const Vec3 corner = camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(corner.x, c.cameraAt.x - 5 * w / h, 1e-3);
    EXPECT_NEAR(corner.y, c.cameraAt.y - 5, 1e-3);
    EXPECT_NEAR(corner.z, 0, 1e-4);
    for (float x : {-4.0f, -0.3f, 2.5f}) {
      for (float y : {-6.0f, 0.7f, 4.9f}) {
        const Vec3 world{c.cameraAt.x + x, c.cameraAt.y + y, -1};
        const Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        EXPECT_NEAR(back.z, world.z, 1e-4);
        const Vec3 screen{x * 100 + w / 2, y * 100 + h / 2, 4};
        const Vec3 again = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        EXPECT_NEAR(again.x, screen.x, 1e-2);
        EXPECT_NEAR(again.y, screen.y, 1e-2);
      }
    }
    Runtime::Get().Reset();
  }
  // The reference screen: one world unit is 192 pixels.
  Screen::SetSize(1080, 1920);
  GameObject* o = CreateObject("Main Camera");
  o->transform.position = {0, 0, -10};
  const auto* camera = o->AddComponent<Camera>();
  EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x, 192, 1e-3);
  Runtime::Get().Reset();
}

// --- the texture cache's budget, logic only -------------------------------------------------

/// Pictures of 64 x 64 (16 KiB each); the painter counts its calls.
struct BudgetFixture : ::testing::Test {
  void SetUp() override {
    Runtime::Get().SetRenderer(nullptr);
    Assets::Clear();
    m_budget = Assets::TextureBudget();
  }
  void TearDown() override {
    Assets::SetTextureBudget(m_budget);
    Assets::Clear();
  }
  Assets::PictureRequest Picture(const std::string& key) {
    return {key, 64, 64, "", [this] {
              ++paints;
              Image img;
              img.width = img.height = 64;
              img.pixels.assign(64 * 64 * 4, 200);
              return img;
            }};
  }
  static constexpr int64_t kPicture = 64 * 64 * 4;
  int paints = 0;
  int64_t m_budget = 0;
};

TEST_F(BudgetFixture, UnusedTexturesGoOldestFirstDownToTheBudgetAndTexturesInUseStay) {
  TexturePtr held = Assets::Generated(Picture("held"));
  for (const char* key : {"a", "b", "c"}) Assets::Generated(Picture(key));
  Assets::Generated(Picture("a"));  // asked for again: now the newest of the unused ones
  ASSERT_EQ(Assets::CacheStats().textures, 4);
  EXPECT_EQ(Assets::CacheStats().idleBytes, 3 * kPicture);
  const int64_t released = Assets::CacheStats().released;  // counted over the whole run

  // Room for three pictures: the one in use and the two asked for last.
  Assets::SetTextureBudget(3 * kPicture);
  Assets::ReleaseUnused();
  EXPECT_TRUE(Assets::HasGenerated("held", 64, 64));
  EXPECT_FALSE(Assets::HasGenerated("b", 64, 64));
  EXPECT_TRUE(Assets::HasGenerated("c", 64, 64));
  EXPECT_TRUE(Assets::HasGenerated("a", 64, 64));
  EXPECT_EQ(Assets::CacheStats().released - released, 1);

  // No budget at all: only what is in use stays, and it stays the same texture.
  Assets::SetTextureBudget(0);
  Assets::ReleaseUnused();
  EXPECT_EQ(Assets::CacheStats().textures, 1);
  EXPECT_EQ(Assets::Generated(Picture("held")), held);
  EXPECT_EQ(Assets::CacheStats().released - released, 3);
}

TEST_F(BudgetFixture, ReleasedStandInForgetsThePixelsPaintedForIt) {
  // Logic runs paint a stand-in's pixels when the CPU needs them (a capture without a GPU) and
  // keep them by the texture: a later texture at the same address must not get them.
  Assets::SetTextureBudget(0);
  TexturePtr t = Assets::Generated(Picture("candy"));
  EXPECT_EQ(Assets::PixelsOf(*t).pixels.front(), 200);
  EXPECT_EQ(paints, 1);
  t.reset();
  Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::HasGenerated("candy", 64, 64));
  for (int i = 0; i < 8; ++i) {
    TexturePtr other = Assets::Generated({"other" + std::to_string(i), 64, 64, "", [] { return Image{}; }});
    EXPECT_TRUE(Assets::PixelsOf(*other).Empty()) << "pixels of a released picture came back under another one";
    other.reset();
    Assets::ReleaseUnused();
  }
}

// --- the offscreen frame -------------------------------------------------------------------

/// 120 x 200 pixels: the main camera's 10 units are 20 pixels each, its centre at (60, 100).
constexpr int kW = 120, kH = 200;

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_renderer = SdlRenderer::CreateOffscreen(kW, kH).release(); }
  static void TearDownTestSuite() {
    delete s_renderer;
    s_renderer = nullptr;
  }
  void SetUp() override {
    if (!s_renderer) GTEST_SKIP() << "SDL's offscreen video driver with EGL is not available here";
    SetLogEcho(false);
    Assets::Clear();
    Runtime::Get().Reset();
    Screen::SetSize(kW, kH);
    Runtime::Get().SetRenderer(s_renderer);
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Runtime::Get().SetRenderer(nullptr);
    Assets::Clear();
    Screen::SetSize(1080, 1920);
  }
  static SdlRenderer& r() { return *s_renderer; }

  /// Draws a frame as the render phase does and reads the screen back.
  static Image Frame() {
    UiRenderSystem::Get().Render();
    return r().ReadPixels();
  }
  static Camera* MainCamera(Color clear = kDark) {
    GameObject* o = CreateObject("Main Camera");
    o->transform.position = {0, 0, -10};
    auto* camera = o->AddComponent<Camera>();
    camera->clearColor = clear;
    return camera;
  }
  /// A camera of its own (not the main one) drawing into a fresh target, clearing it transparent.
  static Camera* CaptureCamera(int w, int h) {
    GameObject* o = CreateObject("Capture Camera");
    o->transform.position = {0, 0, -10};
    auto* camera = o->AddComponent<Camera>();
    camera->isMain = false;
    camera->clearColor = {0, 0, 0, 0};
    camera->targetTexture = r().CreateRenderTarget(w, h);
    return camera;
  }
  /// A solid square `size` world units wide at `at`.
  static SpriteRenderer* Square(const char* name, Vec3 at, float size, Color color, GameObject* parent = nullptr) {
    GameObject* o = CreateObject(name, parent);
    o->transform.position = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = {size, size};
    s->color = color;
    return s;
  }
  static GameObject* ScreenCanvas() {
    GameObject* o = CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }
  /// A graphic of type T centred on its canvas, `w` x `h` canvas units (192 of them are 20
  /// pixels here); 0 = stretched over the whole canvas.
  template <class T>
  static T* Graphic(GameObject* canvas, float w = 0, float h = 0) {
    GameObject* o = CreateObject("Graphic", canvas);
    if (w > 0) {
      o->Rect().size = {w, h};
    } else {
      o->Rect().Stretch();
    }
    return o->AddComponent<T>();
  }
  static SdlRenderer* s_renderer;
};
SdlRenderer* RenderTest::s_renderer = nullptr;

TEST_F(RenderTest, SpriteStandsWhereTheMainCameraSeesIt) {
  MainCamera();
  // World (1, 2) through a parent: 20 pixels a unit from the centre (60, 100) gives (80, 140).
  GameObject* parent = CreateObject("Parent");
  parent->transform.position = {0.5f, 1, 0};
  Square("Sprite", {0.5f, 1, 0}, 0.5f, kRed, parent);
  // A two-texel picture (red | green), flipped: green comes first.
  auto* flipped = CreateObject("Flipped")->AddComponent<SpriteRenderer>();
  flipped->transform().position = {-2, -2, 0};
  flipped->sprite = r().CreateTexture(Image{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}});
  flipped->pixelsPerUnit = 2;  // 2 x 1 texels = 1 x 0.5 units = 20 x 10 pixels around (20, 60)
  flipped->flipX = true;

  ASSERT_NEAR(Camera::Main()->WorldToScreenPoint({1, 2, 0}).x, 80, 1e-3);
  const Image frame = Frame();
  for (auto [x, y] : {std::pair{80, 140}, {76, 136}, {84, 144}}) EXPECT_TRUE(Near(At(frame, x, y), Bytes(kRed))) << x << "," << y;
  for (auto [x, y] : {std::pair{74, 140}, {86, 140}, {80, 134}, {80, 146}, {60, 100}}) {
    EXPECT_TRUE(Near(At(frame, x, y), Bytes(kDark))) << x << "," << y;
  }
  EXPECT_TRUE(Near(At(frame, 12, 60), Bytes(kGreen)));
  EXPECT_TRUE(Near(At(frame, 28, 60), Bytes(kRed)));
  EXPECT_TRUE(Near(At(frame, 20, 67), Bytes(kDark)));
}

TEST_F(RenderTest, SpritesDrawBySortingOrderThenFarthestFirstThenTreeOrder) {
  struct Case {
    const char* what;
    int orderA;
    float zA;
    int orderB;
    float zB;
    Color top;
  };
  // A is made before B: with nothing else to tell them apart, B (later in the tree) is on top.
  const Case cases[] = {
      {"tree order", 0, 0, 0, 0, kBlue},
      {"nearer first in the tree", 0, -1, 0, 0, kRed},
      {"farther later in the tree", 0, 0, 0, 3, kRed},
      {"sorting order beats depth", 1, 5, 0, -5, kRed},
      {"lower sorting order below", -1, -5, 0, 5, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainCamera();
    Square("A", {0, 0, c.zA}, 1, kRed)->sortingOrder = c.orderA;
    Square("B", {0, 0, c.zB}, 1, kBlue)->sortingOrder = c.orderB;
    EXPECT_TRUE(Near(At(Frame(), 60, 100), Bytes(c.top)));
    Runtime::Get().Reset();
  }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndOnlyTheLayersTheySee) {
  struct Case {
    const char* what;
    bool mainSeesAll;
    bool frontEnabled;
    float frontDepth;
    Color centre, ring;
  };
  // The main camera sees "Default" (a red square); a second one sees "Front" (a bigger blue
  // square, farther away) and doesn't clear. Depth, not z, decides who draws last.
  const Case cases[] = {
      {"front camera after the main one", false, true, 1, kBlue, kBlue},
      {"front camera first: the main one clears over it", false, true, -1, kRed, kDark},
      {"front camera disabled", false, false, 1, kRed, kDark},
      {"main camera sees every layer", true, false, 1, kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* main = MainCamera();
    if (!c.mainSeesAll) main->cullingLayers = {"Default"};
    GameObject* o = CreateObject("Front Camera");
    o->transform.position = {0, 0, -10};
    auto* front = o->AddComponent<Camera>();
    front->isMain = false;
    front->clearFlags = CameraClearFlags::Nothing;
    front->cullingLayers = {"Front"};
    front->depth = c.frontDepth;
    front->SetEnabled(c.frontEnabled);
    Square("Red", {0, 0, 0}, 1, kRed);
    Square("Blue", {0, 0, 1}, 2, kBlue)->gameObject()->layer = "Front";
    // Behind the main camera: never drawn.
    Square("Behind", {-2, -2, -12}, 1, kGreen);

    const Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 60, 100), Bytes(c.centre)));
    EXPECT_TRUE(Near(At(frame, 45, 100), Bytes(c.ring)));
    EXPECT_TRUE(Near(At(frame, 20, 60), Bytes(kDark)));
    EXPECT_EQ(Camera::Main(), main);
    Runtime::Get().Reset();
  }
}

TEST_F(RenderTest, CaptureIsTransparentWhereNothingWasDrawn) {
  // At the screen's size and at half of it: the camera's view and its canvas follow the target.
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const int w = kW / scale, h = kH / scale;
    MainCamera()->cullingLayers = {"Default"};
    Camera* capture = CaptureCamera(w, h);
    capture->SetEnabled(false);  // drawn on demand only
    capture->cullingLayers = {"Capture"};
    Square("Candy", {1, 2, 0}, 1, kRed)->gameObject()->layer = "Capture";
    // A canvas drawn through the capture camera: it shows in the capture, not on the screen.
    GameObject* canvas = ScreenCanvas();
    canvas->AddComponent<CanvasCamera>()->camera = capture;
    Graphic<UiImage>(canvas, 192, 192)->color = kGreen;

    capture->Render();
    r().SetRenderTarget(capture->targetTexture.get());
    Texture2D shot(capture->PixelWidth(), capture->PixelHeight());
    shot.ReadPixels(0, 0, shot.Width(), shot.Height(), 0, 0);
    r().SetRenderTarget(nullptr);
    ASSERT_EQ(shot.Width(), w);
    const int unit = h / 10;
    EXPECT_TRUE(Near(At(shot, w / 2 + unit, h / 2 + 2 * unit), Bytes(kRed)));
    EXPECT_TRUE(Near(At(shot, w / 2, h / 2), Bytes(kGreen)));
    int transparent = 0;
    for (const Color32& p : shot.GetPixels32()) transparent += p.a == 0;
    // All but the candy (a unit square) and the image (20 pixels on the screen, stretched with
    // the view).
    const int drawn = unit * unit + (20 / scale) * (20 / scale);
    EXPECT_NEAR(transparent, w * h - drawn, w + h);

    // The screen: the main camera sees no "Capture" layer, and the canvas isn't on it.
    const Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kW / 2, kH / 2), Bytes(kDark)));
    EXPECT_TRUE(Near(At(frame, 80, 140), Bytes(kDark)));
    Runtime::Get().Reset();
  }
}

TEST_F(RenderTest, Texture2DKeepsPixelsFromTheBottomAndShowsThemWhenApplied) {
  auto texture = Texture2D::Create(4, 2);
  texture->SetPixel(0, 0, kRed);  // bottom-left
  texture->SetPixel(3, 1, kGreen);
  texture->SetPixel(9, 9, kBlue);  // outside: ignored
  EXPECT_TRUE(Near(At(*texture, 0, 0), Bytes(kRed)));
  EXPECT_TRUE(Near(At(*texture, -5, -5), Bytes(kRed)));  // clamped to the edge
  EXPECT_TRUE(Near(At(*texture, 1, 0), {0, 0, 0, 0}));
  const auto raw = texture->GetRawTextureData();
  ASSERT_EQ(raw.size(), 32u);
  EXPECT_EQ(raw[0], 255);  // the bottom row comes first
  EXPECT_EQ(raw[7 * 4 + 1], 255);
  const std::vector<Color> block = texture->GetPixels(2, 1, 2, 1);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_TRUE(Near(Bytes(block[1]), Bytes(kGreen)));
  EXPECT_TRUE(texture->GetPixels(3, 1, 2, 1).empty());  // not inside
  texture->SetPixels(1, 0, 1, 2, std::vector<Color>{kBlue, kBlue});
  texture->Apply();

  MainCamera();
  GameObject* canvas = ScreenCanvas();
  Graphic<RawImage>(canvas)->texture = texture;  // 30 x 100 pixels a texel
  // Filtering mixes in a trace of the neighbouring texel half a pixel off a texel's centre.
  constexpr int kFiltered = 6;
  Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, 15, 50), Bytes(kRed), kFiltered));
  EXPECT_TRUE(Near(At(frame, 45, 150), Bytes(kBlue), kFiltered));
  EXPECT_TRUE(Near(At(frame, 105, 150), Bytes(kGreen), kFiltered));
  EXPECT_TRUE(Near(At(frame, 75, 50), Bytes(kDark), kFiltered));  // transparent texel

  // Changes show after Apply, not before.
  texture->SetPixel(0, 0, kGreen);
  EXPECT_TRUE(Near(At(Frame(), 15, 50), Bytes(kRed), kFiltered));
  texture->Apply();
  EXPECT_TRUE(Near(At(Frame(), 15, 50), Bytes(kGreen), kFiltered));

  // Alpha only: white with that alpha, in sprites as in images.
  auto alpha = Texture2D::Create(1, 1, TextureFormat::Alpha8);
  EXPECT_TRUE(alpha->LoadRawTextureData(std::vector<uint8_t>{128}));
  EXPECT_FALSE(alpha->LoadRawTextureData(std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(Near(At(*alpha, 0, 0), {255, 255, 255, 128}));
  alpha->Apply();
  canvas->SetActive(false);
  auto* sprite = CreateObject("Mist")->AddComponent<SpriteRenderer>();
  sprite->sprite = alpha;
  sprite->size = {2, 2};
  const Rgba half{(255 + 26) / 2, (255 + 26) / 2, (255 + 51) / 2, 255};
  EXPECT_TRUE(Near(At(Frame(), 60, 100), half));
}

TEST_F(RenderTest, AlphaTexMaterialMultipliesThePicturesAlpha) {
  struct Case {
    const char* what;
    uint8_t maskRight;
    float faderAlpha;
    Rgba right;
  };
  // Opaque red over blue; the mask's left half is 0, its right half as given.
  const Case cases[] = {
      {"opaque mask", 255, 1, {255, 0, 0, 255}},
      {"half mask mixes colour and background alike", 128, 1, {128, 0, 127, 255}},
      {"a fader thins the masked picture too", 255, 0.5f, {128, 0, 127, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainCamera(kBlue);
    auto picture = Texture2D::Create(16, 16);
    std::vector<Color32> red(16 * 16, Color32{255, 0, 0, 255});
    picture->SetPixels32(red);
    picture->Apply();
    auto mask = Texture2D::Create(16, 16, TextureFormat::Alpha8);
    std::vector<uint8_t> bytes(16 * 16, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 8; x < 16; ++x) bytes[y * 16 + x] = c.maskRight;
    }
    mask->LoadRawTextureData(bytes);
    mask->Apply();
    GameObject* canvas = ScreenCanvas();
    canvas->AddComponent<GroupFader>()->alpha = c.faderAlpha;
    auto* image = Graphic<RawImage>(canvas);
    image->texture = picture;
    image->material = std::make_shared<Material>();
    image->material->SetTexture("_AlphaTex", mask);

    Image frame = Frame();
    for (int y : {20, 100, 180}) {
      EXPECT_TRUE(Near(At(frame, 20, y), Bytes(kBlue))) << y;
      EXPECT_TRUE(Near(At(frame, 100, y), c.right)) << y;
    }
    // Without the mask the picture is whole again.
    image->material->SetTexture("_AlphaTex", nullptr);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 20, 100), c.faderAlpha == 1 ? Rgba{255, 0, 0, 255} : c.right));
    Runtime::Get().Reset();
  }
}

TEST_F(RenderTest, HalfTransparentLayerCompositesLikeDrawingDirectly) {
  const Color background{0.2f, 0.4f, 0.6f, 1};
  const Color glaze{0.8f, 0.2f, 0.4f, 0.5f};
  // Directly on the screen.
  MainCamera(background);
  Square("Glaze", {0, 0, 0}, 2, glaze);
  const Rgba direct = At(Frame(), 60, 100);
  EXPECT_TRUE(Near(direct, {128, 77, 128, 255}));
  // A read reaching past the left edge: transparent black there, the frame inside.
  const Image edge = r().ReadPixels(-1, 10, 3, 1);
  ASSERT_EQ(edge.width, 3);
  EXPECT_TRUE(Near(At(edge, 0, 0), {0, 0, 0, 0}, 0));
  EXPECT_TRUE(Near(At(edge, 2, 0), Bytes(background)));
  Runtime::Get().Reset();

  // Into a transparent layer that a raw image shows on the screen.
  MainCamera(background)->cullingLayers = {"Default"};
  Camera* layer = CaptureCamera(kW, kH);
  layer->cullingLayers = {"Layer"};
  layer->depth = -1;
  Square("Glaze", {0, 0, 0}, 2, glaze)->gameObject()->layer = "Layer";
  Graphic<RawImage>(ScreenCanvas())->texture = layer->targetTexture;
  EXPECT_TRUE(Near(At(Frame(), 60, 100), direct));

  // Read back for the game, the layer is straight alpha again.
  r().SetRenderTarget(layer->targetTexture.get());
  Texture2D shot(kW, kH);
  shot.ReadPixels(0, 0, kW, kH, 0, 0);
  r().SetRenderTarget(nullptr);
  EXPECT_TRUE(Near(At(shot, 60, 100), Bytes(glaze)));
  EXPECT_TRUE(Near(At(shot, 5, 5), {0, 0, 0, 0}));
}

// A block read into a texture at an offset keeps only what lands inside it, pixel for pixel the
// screen's, and leaves the rest of the texture as it was, in both formats.
TEST_F(RenderTest, ABlockReadAtAnOffsetKeepsWhatLandsInsideTheTexture) {
  MainCamera();
  Square("Red", {0, 0, 0}, 1, kRed);
  Square("Blue", {0.6f, 0.4f, 0}, 0.5f, {0, 0, 1, 0.5f});
  const Image screen = Frame();
  struct Case {
    int destX, destY;
    TextureFormat format;
  };
  const Case cases[] = {{0, 0, TextureFormat::RGBA32},  {-7, 3, TextureFormat::RGBA32}, {12, -4, TextureFormat::RGBA32},
                        {-7, 3, TextureFormat::Alpha8}, {12, -4, TextureFormat::Alpha8}, {40, 0, TextureFormat::RGBA32}};
  const int x0 = kW / 2 - 15, y0 = kH / 2 - 7, w = 30, h = 14;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.destX) + "," + std::to_string(c.destY) + (c.format == TextureFormat::Alpha8 ? " alpha" : ""));
    Texture2D part(20, 10, c.format);
    part.ReadPixels(x0, y0, w, h, c.destX, c.destY);
    for (int ty = 0; ty < part.Height(); ++ty) {
      for (int tx = 0; tx < part.Width(); ++tx) {
        const int bx = tx - c.destX, by = ty - c.destY;
        const bool read = bx >= 0 && bx < w && by >= 0 && by < h;
        const Rgba want = read ? At(screen, x0 + bx, y0 + by) : Rgba{0, 0, 0, 0};
        const Rgba got = At(part, tx, ty);
        if (c.format == TextureFormat::Alpha8) {
          ASSERT_EQ(got.a, want.a) << tx << "," << ty;
        } else {
          ASSERT_TRUE(Near(got, want, 1)) << tx << "," << ty;
        }
      }
    }
  }
}

TEST_F(RenderTest, EverythingComesBackAfterADeviceOrTargetsReset) {
  MainCamera();
  auto picture = Texture2D::Create(2, 2);
  picture->SetPixels32(std::vector<Color32>(4, Color32{250, 180, 200, 255}));
  picture->Apply();
  picture->SetPixel(0, 0, kGreen);  // an update after the first upload must survive too
  picture->Apply();
  auto* candy = CreateObject("Candy")->AddComponent<SpriteRenderer>();
  candy->sprite = picture;
  candy->size = {2, 2};
  // A live capture shown on the screen: the frame redraws it.
  Camera* capture = CaptureCamera(kW, kH);
  capture->cullingLayers = {"Layer"};
  capture->depth = -1;
  Square("Star", {0, -3, 0}, 1, kBlue)->gameObject()->layer = "Layer";
  candy->gameObject()->layer = "Default";
  Camera::Main()->cullingLayers = {"Default"};
  GameObject* canvas = ScreenCanvas();
  Graphic<RawImage>(canvas)->texture = capture->targetTexture;
  auto* text = Graphic<Text>(canvas);
  text->text = "Yum";
  text->fontSize = 300;

  const Image before = Frame();
  EXPECT_TRUE(Near(At(before, 60, 40), Bytes(kBlue)));
  for (const Uint32 type : {static_cast<Uint32>(SDL_RENDER_DEVICE_RESET), static_cast<Uint32>(SDL_RENDER_TARGETS_RESET)}) {
    SCOPED_TRACE(type);
    const uint64_t resets = r().TargetResets();
    SDL_Event event{};
    event.type = type;
    r().HandleEvent(event);
    EXPECT_EQ(r().TargetResets(), resets + 1);
    r().SetRenderTarget(capture->targetTexture.get());
    EXPECT_EQ(r().ReadPixels(60, 160, 1, 1).pixels[3], 0);  // the capture's content is gone...
    const Image after = Frame();  // ...and the next frame draws it again
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i) differ += std::abs(before.pixels[i] - after.pixels[i]) > 1;
    EXPECT_EQ(differ, 0);
  }
}

// A picture released from the texture cache (its scene gone, the cache over its budget) is read
// back from the disk cache when it is asked for again, and draws the same pixels.
TEST_F(RenderTest, ReleasedPictureComesBackFromTheDiskCacheWithItsPixels) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sugarspin-released-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Assets::SetCacheDir(dir);
  const int64_t budget = Assets::TextureBudget();
  Assets::SetTextureBudget(0);
  int paints = 0;
  const Assets::PictureRequest request{"stripes", 120, 200, "v1", [&paints] {
                                         ++paints;
                                         Image img;
                                         img.width = 120;
                                         img.height = 200;
                                         img.pixels.resize(120 * 200 * 4);
                                         for (size_t i = 0; i < img.pixels.size(); i += 4) {
                                           const size_t x = (i / 4) % 120;
                                           img.pixels[i] = static_cast<uint8_t>(x * 2);
                                           img.pixels[i + 1] = static_cast<uint8_t>((i / 4) / 120);
                                           img.pixels[i + 2] = x % 10 < 5 ? 40 : 220;
                                           img.pixels[i + 3] = 255;
                                         }
                                         return img;
                                       }};
  MainCamera();
  auto* picture = Graphic<RawImage>(ScreenCanvas());
  picture->texture = Assets::Generated(request);
  const Image before = Frame();

  picture->texture = nullptr;  // the scene that showed it is gone
  Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::HasGenerated("stripes", 120, 200));
  picture->texture = Assets::Generated(request);
  EXPECT_EQ(paints, 1) << "read back from the disk, not painted again";
  const Image after = Frame();
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  int differ = 0;
  for (size_t i = 0; i < before.pixels.size(); ++i) differ += before.pixels[i] != after.pixels[i];
  EXPECT_EQ(differ, 0);

  Assets::SetTextureBudget(budget);
  Assets::SetCacheDir({});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
