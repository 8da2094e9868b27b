/*
 * Builds one root object carrying a SoundManager and gives it a child object per sound, so the
 * sounds can be played from a single place. AddSource makes each child with its AudioSource and
 * returns the source, which goes straight into the manager's field of the same name. The clip,
 * volume and looping are fixed here, and no sound is started while building. A new sound needs
 * both a field on SoundManager and a line in BuildSoundManager.
 */
#include "game/scenes/sound_content.hpp"

#include "engine/runtime.hpp"
#include "game/art/sounds.hpp"
#include "game/services/sound_manager.hpp"

namespace scenes {
namespace {

// `name` only names the child object; it is the assignment at the call that ties the source to the
// manager. `clip` is taken by value so it can be moved into the source.
engine::AudioSource* AddSource(engine::GameObject* manager, const char* name, engine::AudioClipPtr clip, float volume,
                               bool loop) {
  engine::GameObject* child = engine::CreateObject(name, manager);
  auto* source = child->AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  source->volume = volume;
  source->loop = loop;
  // This holds for the looping sources too: the music waits for a call instead of starting with
  // the scene.
  source->playOnAwake = false;
  return source;
}

}  // namespace

void BuildSoundManager() {
  namespace snd = art::sounds;
  engine::GameObject* root = engine::CreateObject("SoundManager");
  auto* m = root->AddComponent<SoundManager>();
  // The clips are balanced in loudness by kind; the volumes here set the mix: the music sits
  // under everything, the machine's long hum under the effects around it.
  m->gameplayMusic = AddSource(root, "gameplayMusic", snd::gameplayMusic(), 0.55f, true);
  m->ButtonClick = AddSource(root, "ButtonClick", snd::ButtonClick(), 0.9f, false);
  m->PopUpShow = AddSource(root, "PopUpShow", snd::PopUpShow(), 0.8f, false);
  m->PopUpHide = AddSource(root, "PopUpHide", snd::PopUpHide(), 0.8f, false);
  m->SelectStick = AddSource(root, "SelectStick", snd::SelectStick(), 0.9f, false);
  m->SelectFlavor = AddSource(root, "SelectFlavor", snd::SelectFlavor(), 0.9f, false);
  m->SelectDecoration = AddSource(root, "SelectDecoration", snd::SelectDecoration(), 0.9f, false);
  m->ShowShelf = AddSource(root, "ShowShelf", snd::ShowShelf(), 0.8f, false);
  // Besides the music, this is the one source that loops: the hum lasts as long as the machine
  // runs, so it has to be stopped explicitly.
  m->CottonMachine = AddSource(root, "CottonMachine", snd::CottonMachine(), 0.8f, true);
  m->EatingCompleted = AddSource(root, "EatingCompleted", snd::EatingCompleted(), 1.0f, false);
  m->InsertSugar = AddSource(root, "InsertSugar", snd::InsertSugar(), 0.9f, false);
  m->Bite = AddSource(root, "Bite", snd::Bite(), 1.0f, false);
  m->MachineOn = AddSource(root, "MachineOn", snd::MachineOn(), 0.9f, false);
  m->CottonDone = AddSource(root, "CottonDone", snd::CottonDone(), 1.0f, false);
  m->Coins = AddSource(root, "Coins", snd::Coins(), 1.0f, false);
  m->UnlockedDecoration = AddSource(root, "UnlockedDecoration", snd::UnlockedDecoration(), 1.0f, false);
}

}  // namespace scenes
