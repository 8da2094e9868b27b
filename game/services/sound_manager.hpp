#pragma once
// The one place that plays the game's sound effects and its music, honouring the player's two
// settings: effects on or off (`soundOn`) and music on or off (`musicOn`). The manager lives on
// an object of the boot scene that survives every scene change; each of its direct children
// carries one of the sources below, so muting reaches them all. Other scripts reach it through
// SoundManager::Instance() and ask it to play one of its sources.
//
// The two settings are process-wide: read from the preferences store ("SoundOn", "MusicOn";
// absent counts as on) when the manager starts, toggled and saved by the home screen's sound
// button and the settings panel (SoundSettings).
#include "engine/audio/audio_source.hpp"
#include "engine/script.hpp"

class SoundManager : public engine::Script {
 public:
  /// 1 = music on, 0 = off. 1 until the manager has read the saved setting.
  static int musicOn;
  /// 1 = effects on, 0 = off. 1 until the manager has read the saved setting.
  static int soundOn;

  /// The live manager: the cached one, else the first found among the loaded objects (then
  /// cached). Null when there is none; it never makes one.
  static SoundManager* Instance();
  /// Puts the process-wide fields back to their start values (a new run, tests).
  static void ResetStatics();

  engine::Ref<engine::AudioSource> gameplayMusic;
  engine::Ref<engine::AudioSource> ButtonClick;
  engine::Ref<engine::AudioSource> PopUpShow;
  engine::Ref<engine::AudioSource> PopUpHide;
  engine::Ref<engine::AudioSource> SelectStick;
  engine::Ref<engine::AudioSource> SelectFlavor;
  engine::Ref<engine::AudioSource> SelectDecoration;
  engine::Ref<engine::AudioSource> ShowShelf;
  engine::Ref<engine::AudioSource> CottonMachine;
  engine::Ref<engine::AudioSource> EatingCompleted;
  engine::Ref<engine::AudioSource> InsertSugar;
  engine::Ref<engine::AudioSource> Bite;
  engine::Ref<engine::AudioSource> MachineOn;
  engine::Ref<engine::AudioSource> CottonDone;
  engine::Ref<engine::AudioSource> Coins;
  engine::Ref<engine::AudioSource> UnlockedDecoration;
  /// The music source's volume as the scene set it, taken at start; every fade-out and every
  /// start of the music returns the source to it.
  float OriginalMusicVolume = 1;

  /// Takes the music's volume, survives scene loads from now on, reads the two settings (a
  /// first run stores "SoundOn" = 1), starts the music when it is on and keeps the screen awake.
  void Start() override;

  /// The click of a button: restarts when it is still playing. Only while effects are on.
  void Play_ButtonClick();
  /// Play_ButtonClick on the instance, if there is one.
  static void PlayClick();
  /// The popup sounds, `time` seconds from now (PlayClip). Whether effects are on is asked now:
  /// switching them off meanwhile leaves the sound to the mute.
  void Play_PopUpShow(float time);
  void Play_PopUpHide(float time);
  /// Plays `source` unless it is already playing; only while effects are on.
  void Play_Sound(engine::AudioSource* source);
  void Play_Sound(const engine::Ref<engine::AudioSource>& source) { Play_Sound(source.Get()); }
  /// Plays `source` from its start (stopping it first if it plays); only while effects are on.
  void StopAndPlay_Sound(engine::AudioSource* source);
  void StopAndPlay_Sound(const engine::Ref<engine::AudioSource>& source) { StopAndPlay_Sound(source.Get()); }
  /// Stops `source` if it plays, whatever the settings.
  void Stop_Sound(engine::AudioSource* source);
  void Stop_Sound(const engine::Ref<engine::AudioSource>& source) { Stop_Sound(source.Get()); }
  /// Starts the music at OriginalMusicVolume when music is on and it is not playing. Music still
  /// fading out is taken back instead: the fade stops and the volume returns.
  void Play_Music();
  /// Fades the music out (FadeOut, 0.1 a frame) when music is on. Callers that switch music off
  /// call this before they set musicOn to 0.
  void Stop_Music();
  /// Sets the mute flag of the source on every direct child of the manager's object. Neither
  /// setting nor the saved data changes.
  void MuteAllSounds();
  void UnmuteAllSounds();
  /// Stores "SoundOn" (1 or 0), unmutes or mutes all, then takes soundOn from the store.
  void SetSound(bool bEnabled);

  /// Timed sequence: waits `time` seconds, then plays `source`.
  engine::Sequence PlayClip(engine::Ref<engine::AudioSource> source, float time);
  /// Timed sequence: lowers the volume by up to `time` a frame (starting in the frame of the
  /// call) until it is 0.05 or less, then stops the source and gives it back its volume (for the
  /// music: OriginalMusicVolume).
  engine::Sequence FadeOut(engine::Ref<engine::AudioSource> source, float time);

 private:
  static engine::Ref<SoundManager> instance;
  void SetMuteOfChildren(bool mute);
};
