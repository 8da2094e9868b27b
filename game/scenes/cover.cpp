#include "game/scenes/cover.hpp"

#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/render/assets.hpp"
#include "engine/time.hpp"
#include "game/scenes/catalog.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/shell/level_transition.hpp"

namespace scenes {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Ease;
using engine::GameObject;

// Where the halves stand: their inner edges meet (overlapping a little) when closed, and are
// pushed past the widest canvas (a 4:3 tablet shows 1440 units) when open.
constexpr float kClosedX = 40;
constexpr float kOpenX = -900;
constexpr float kHalfWidth = kCoverHalfUnits;

AnimationTrack Track(const char* path, const char* property, float from, float to, float length, Ease ease) {
  AnimationTrack t;
  t.path = path;
  t.property = property;
  t.keys = {{0, from, Ease::Linear}, {length, to, ease}};
  return t;
}

std::shared_ptr<const AnimationClip> Clip(bool closing) {
  auto clip = std::make_shared<AnimationClip>();
  const float len = kCoverSeconds;
  clip->name = closing ? "CoverClose" : "CoverOpen";
  clip->length = len;
  const float from = closing ? kOpenX : kClosedX;
  const float to = closing ? kClosedX : kOpenX;
  const Ease ease = closing ? Ease::Out : Ease::In;
  clip->tracks.push_back(Track("Left", "anchoredPosition.x", from, to, len, ease));
  clip->tracks.push_back(Track("Right", "anchoredPosition.x", -from, -to, len, ease));
  // The badge pops in once the halves have met, and shrinks away first when they part.
  AnimationTrack badge;
  badge.path = "Badge";
  badge.property = "scale";
  if (closing) {
    badge.keys = {{0, 0, Ease::Linear}, {len * 0.6f, 0, Ease::Linear}, {len, 1, Ease::OutBack}};
  } else {
    badge.keys = {{0, 1, Ease::Linear}, {len * 0.35f, 0, Ease::In}};
  }
  clip->tracks.push_back(std::move(badge));
  return clip;
}

std::vector<PictureSpec> CoverPictures() {
  return {catalog::CoverHalf(true, kHalfWidth), catalog::CoverHalf(false, kHalfWidth), catalog::CoverBadge()};
}

/// The cover first closes a second or more after the start (the intro and the splash come
/// first), and open it draws nothing: its pictures are begun on the workers once the first
/// frame is on the screen, and become textures when the cover first closes.
class StartCoverPictures final : public engine::Script {
 public:
  void Update() override {
    if (engine::Time::FrameCount() < 2) return;
    StartPreparingPictures(CoverPictures());
    SetEnabled(false);
  }
};

}  // namespace

void BuildCover() {
  GameObject* root = MakeCanvas("LevelTransition", 100);

  GameObject* left = engine::CreateObject("Left", root);
  auto& lr = left->Rect();
  lr.anchorMin = {0.5f, 0};
  lr.anchorMax = {0.5f, 1};
  lr.pivot = {1, 0.5f};
  lr.size = {kHalfWidth, 0};
  lr.anchoredPosition = {kOpenX, 0};
  AddImage(left, PictureWhenDrawn(catalog::CoverHalf(true, kHalfWidth)))->raycastTarget = false;

  GameObject* right = engine::CreateObject("Right", root);
  auto& rr = right->Rect();
  rr.anchorMin = {0.5f, 0};
  rr.anchorMax = {0.5f, 1};
  rr.pivot = {0, 0.5f};
  rr.size = {kHalfWidth, 0};
  rr.anchoredPosition = {-kOpenX, 0};
  AddImage(right, PictureWhenDrawn(catalog::CoverHalf(false, kHalfWidth)))->raycastTarget = false;

  GameObject* badge = MakeImage(root, "Badge", PictureWhenDrawn(catalog::CoverBadge()), {0.5f, 0.5f}, {0, 0}, {420, 420});
  badge->transform.scale = {0, 0, 1};

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters.push_back({"bClose", engine::ParameterType::Bool, false});
  controller->states.push_back({"Opened", nullptr, 1});
  controller->states.push_back({"Close", Clip(true), 1});
  controller->states.push_back({"Open", Clip(false), 1});
  using Cond = engine::AnimatorCondition;
  controller->transitions.push_back({0, 1, {{Cond::Kind::BoolTrue, 0}}, std::nullopt});
  controller->transitions.push_back({1, 2, {{Cond::Kind::BoolFalse, 0}}, std::nullopt});
  controller->transitions.push_back({2, 1, {{Cond::Kind::BoolTrue, 0}}, std::nullopt});
  controller->defaultState = 0;
  auto* animator = root->AddComponent<engine::Animator>(controller);
  animator->keepStateOnDisable = true;

  root->AddComponent<LevelTransition>();
  if (engine::Assets::DrawsPixels()) root->AddComponent<StartCoverPictures>();
}

}  // namespace scenes
