#include "game/scenes/workshop_catalog.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/pictures.hpp"

namespace scenes::workshop_catalog {
namespace {

// Stand-in until the painters land: a soft rounded block of colour.
engine::Image Block(int w, int h, engine::Color c) {
  engine::Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const float r = std::min(w, h) * 0.2f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.0f});
      const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.0f});
      const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f) * c.a;
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return img;
}
PictureSpec Stand(std::string key, engine::Vec2 units, engine::Color c) {
  return {std::move(key), units, 0.5f, [c](int w, int h) { return Block(w, h, c); }};
}
std::string N(const char* base, int n) { return std::string(base) + "-" + std::to_string(n); }

}  // namespace

engine::Color FlavorColour(int flavor) {
  static const engine::Color colours[12] = {
      {1.0f, 0.62f, 0.78f, 1}, {0.55f, 0.68f, 1.0f, 1}, {1.0f, 0.93f, 0.45f, 1}, {1, 1, 1, 1},
      {0.6f, 0.95f, 0.72f, 1}, {1.0f, 0.72f, 0.4f, 1},  {0.78f, 0.6f, 1.0f, 1},  {1.0f, 0.5f, 0.55f, 1},
      {1.0f, 0.55f, 0.9f, 1},  {0.72f, 0.95f, 0.45f, 1}, {1.0f, 0.8f, 0.65f, 1},  {0.5f, 0.85f, 1.0f, 1}};
  return colours[std::clamp(flavor, 1, 12) - 1];
}

PictureSpec Backdrop() { return Stand("workshop-backdrop", {1080, 1920}, {0.99f, 0.88f, 0.93f, 1}); }
PictureSpec ShapePlate() { return Stand("shape-plate", {300, 300}, {1.0f, 0.8f, 0.9f, 1}); }
PictureSpec CandyShape(int shape, bool magic) {
  return Stand(N(magic ? "candy-shape-magic" : "candy-shape", shape), {600, 600},
               magic ? engine::Color{0.9f, 0.7f, 1, 1} : engine::Color{0.97f, 0.97f, 0.99f, 1});
}
PictureSpec Stick(int stick) { return Stand(N("stick", stick), {64, 560}, {0.9f, 0.75f, 0.55f, 1}); }
PictureSpec Lock() { return Stand("lock-mark", {120, 120}, {1.0f, 0.75f, 0.2f, 1}); }
PictureSpec JarBack() { return Stand("jar-back", {240, 320}, {0.85f, 0.93f, 1.0f, 0.6f}); }
PictureSpec JarFront() { return Stand("jar-front", {240, 320}, {1, 1, 1, 0.15f}); }
PictureSpec JarLid(int flavor) { return Stand(N("jar-lid", flavor), {200, 70}, FlavorColour(flavor)); }
PictureSpec Cream(int flavor) { return Stand(N("flavor-cream", flavor), {200, 200}, FlavorColour(flavor)); }
PictureSpec Label(int flavor) { return Stand(N("flavor-label", flavor), {200, 90}, {1, 0.98f, 0.9f, 1}); }
PictureSpec FlavorIcon(int flavor) { return Stand(N("flavor-icon", flavor), {110, 110}, FlavorColour(flavor)); }
PictureSpec Shelf() { return Stand("shelf", {1040, 60}, {0.9f, 0.7f, 0.6f, 1}); }
PictureSpec Sparkle() { return Stand("sparkle", {64, 64}, {1, 1, 1, 1}); }
PictureSpec Vignette() { return Stand("vignette", {1080, 1920}, {0.15f, 0.05f, 0.2f, 0.6f}); }
PictureSpec MachineBody() { return Stand("machine-body", {760, 420}, {1.0f, 0.6f, 0.75f, 1}); }
PictureSpec BowlBack() { return Stand("bowl-back", {820, 300}, {0.7f, 0.75f, 0.85f, 1}); }
PictureSpec BowlFront() { return Stand("bowl-front", {820, 200}, {0.82f, 0.86f, 0.94f, 1}); }
PictureSpec CottonPuff(int index, bool magic) {
  return Stand(N(magic ? "cotton-puff-magic" : "cotton-puff", index), {260, 260},
               magic ? engine::Color{0.9f, 0.8f, 1, 0.9f} : engine::Color{1, 1, 1, 0.9f});
}
PictureSpec CottonHaze() { return Stand("cotton-haze", {700, 220}, {1, 1, 1, 0.6f}); }
PictureSpec Sugar() { return Stand("sugar-pile", {200, 140}, {1, 1, 1, 1}); }
PictureSpec StartButton() { return Stand("machine-start-button", {220, 220}, {0.4f, 0.85f, 0.5f, 1}); }
PictureSpec Hand() { return Stand("pointing-hand", {220, 220}, {1.0f, 0.85f, 0.7f, 1}); }
PictureSpec Strand() { return Stand("cotton-strand", {260, 260}, {1, 1, 1, 0.7f}); }
PictureSpec Star() { return Stand("confetti-star", {80, 80}, {1, 1, 1, 1}); }
PictureSpec HomeButton() {
  return {"button-home", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.55f, 0.70f, 0.98f, 1}, art::kIconHome); }};
}
PictureSpec NextButton() {
  return {"button-next", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.45f, 0.82f, 0.55f, 1}, art::kIconPlay); }};
}
PictureSpec BackButton() {
  return {"button-back", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {1.0f, 0.72f, 0.45f, 1}, art::kIconBack); }};
}
PictureSpec ReplayButton() {
  return {"button-replay", {200, 200}, 1, [](int w, int) { return art::RoundButton(w, {0.85f, 0.6f, 0.95f, 1}, -1); }};
}
PictureSpec MenuPanel() { return Stand("decorations-panel", {1080, 340}, {1, 0.95f, 0.98f, 0.95f}); }

std::vector<PictureSpec> All() {
  std::vector<PictureSpec> all = {Backdrop(), ShapePlate(), Lock(),  JarBack(),      JarFront(),    Shelf(),
                                  Sparkle(),  Vignette(),   MachineBody(), BowlBack(), BowlFront(), CottonHaze(),
                                  Sugar(),    StartButton(), Hand(),  Strand(),      Star(),        HomeButton(),
                                  NextButton(), BackButton(), ReplayButton(), MenuPanel()};
  for (int s = 1; s <= kShapes; ++s) {
    all.push_back(CandyShape(s, false));
    all.push_back(CandyShape(s, true));
  }
  for (int i = 1; i <= kSticks; ++i) all.push_back(Stick(i));
  for (int f = 1; f <= kFlavors; ++f) {
    all.push_back(JarLid(f));
    all.push_back(Cream(f));
    all.push_back(Label(f));
    all.push_back(FlavorIcon(f));
  }
  for (int i = 0; i < kCottonPuffs; ++i) {
    all.push_back(CottonPuff(i, false));
    all.push_back(CottonPuff(i, true));
  }
  return all;
}

}  // namespace scenes::workshop_catalog
