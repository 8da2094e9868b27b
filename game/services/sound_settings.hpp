#pragma once
// The sound settings panel: two buttons, effects and music, each with an off mark drawn over it
// (the images of the scene objects "SoundOnOff" and "MusicOnOff", shown exactly while their
// setting is off). The panel's scene runs InitialiseSoundSettings when it starts; the buttons are
// bound to SoundOnOff and MusicOnOff. Each button saves both settings at once.
#include "engine/script.hpp"

class SoundSettings : public engine::Script {
 public:
  void Start() override;
  const engine::MessageTable& Messages() const override;

  /// Reads both settings from the preferences store and shows the off marks to match.
  void InitialiseSoundSettings();
  /// The effects button: flips the effects (a click is heard only when they come on).
  void SoundOnOff();
  /// The music button: clicks (when effects are on), then fades the music out or starts it.
  void MusicOnOff();

 private:
  static void ShowMark(const char* object, bool shown);
  static void SaveSettings();
};
