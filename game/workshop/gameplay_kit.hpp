#pragma once
// Small steps the workshop controller's parts share (gameplay.cpp, gameplay_selection.cpp,
// gameplay_machine.cpp, gameplay_navigation.cpp): blocking input, sounds, null-safe tree walks.
// Only those files include it.
#include <cstdlib>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"

namespace gameplay_kit {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

inline void Block(bool block) {
  if (BlockClicks* b = BlockClicks::Instance.Get()) b->SetBlockAll(block);
}
inline void BlockFor(float seconds) { BlockClicks::BlockAllFor(seconds); }
inline void PlayClick() { SoundManager::PlayClick(); }
template <class Pick>
inline void PlaySound(Pick pick) {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(pick(*s));
}
inline void SetFaderAlpha(const Ref<engine::GroupFader>& fader, float alpha) {
  if (engine::GroupFader* f = fader.Get()) f->alpha = alpha;
}
inline GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }
inline GameObject* ParentOf(const GameObject* o) { return o ? o->Parent() : nullptr; }
inline GameObject* ChildOf(const GameObject* o, int index) { return o ? o->GetChild(index) : nullptr; }
inline void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
inline engine::Vec3 Lerp3(Vec3 a, Vec3 b, float t) {
  return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
}
inline engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}
/// Puts an item back where it came from, as it was in its place.
inline void PutBack(GameObject* item, GameObject* parent) {
  if (!item || !parent) return;
  item->SetParent(parent);
  item->transform.position = {0, 0, 0};
  item->transform.rotation = 0;
  item->transform.scale = {1, 1, 1};
  if (item->HasRect()) item->Rect().anchoredPosition = {0, 0};
}
/// A transparent picture that takes no touches, made over a screen as it comes in.
inline GameObject* MakeDummy(GameObject* parent) {
  if (!parent) return nullptr;
  GameObject* dummy = engine::CreateObject("dummy", parent);
  dummy->Rect().Stretch();
  auto* image = dummy->AddComponent<engine::UiImage>();
  image->color = {0, 0, 0, 0};
  image->raycastTarget = false;
  return dummy;
}
inline int ParseIndex(const std::string& arg) { return std::atoi(arg.c_str()); }

}  // namespace gameplay_kit
