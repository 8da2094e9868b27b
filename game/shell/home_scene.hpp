#pragma once
// The home screen's script, on the home scene's "Main Camera": uncovers the screen, leads into
// the workshop with the play button, to the candy shelf with the shelf button, switches effects and music with the sound button, and ends
// the program on "ExitGame" (the back key with no popup open). Its quiet corner button, held two
// seconds, leads grown-ups through the gate into the parents' corner.
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class HomeScene : public engine::Script {
 public:
  /// The off mark over the sound button.
  engine::Ref<engine::UiImage> SoundOff;

  void Awake() override;
  void Start() override;
  const engine::MessageTable& Messages() const override;

  void btnSoundClicked();
  void btnPlayClick();
  /// The shelf button: the candies the child made, on their shelf.
  void btnShelfClick();
  void ExitGame();
  /// The corner button was held: the grown-up gate, then the parents' corner.
  void ParentsCornerHeld();
};
