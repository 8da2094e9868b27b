#pragma once
/// The candy shelf's script, on the shelf scene's "Main Camera": every candy the child finished,
/// newest first, one large at a time in a snapping carousel with step arrows that grey out at the
/// ends, or a friendly empty shelf with a play button when there is none yet. The Home button and the back key go
/// back to the home screen; the grown-ups' save button (behind the grown-up gate, since it leaves
/// the game) saves the focused candy as a picture file and says where.
///
/// The shelf is a scene of its own ("Shelf", reached through the scene transition like every
/// scene): it is built from the shelf's list when it opens, so the carousel's layout is made once
/// for the candies there are, and leaving it frees every candy picture it loaded. Its back-key
/// entry is "ButtonHomeClicked", pushed when it starts, under the popups' own entries.
#include <future>
#include <memory>
#include <vector>

#include "engine/script.hpp"
#include "game/shelf/candy_shelf.hpp"

class ScrollRectSnapController;
class CandyPictures;

class ShelfScene : public engine::Script {
 public:
  /// The scene's name.
  static constexpr const char* kSceneName = "Shelf";

  /// The candies shown, newest first, as the carousel's cards are; and the shelf they came from.
  std::vector<shelf::CandyEntry> candies;
  std::shared_ptr<shelf::CandyShelf> source;
  /// Empty when the shelf is empty.
  engine::Ref<ScrollRectSnapController> carousel;
  engine::Ref<CandyPictures> pictures;

  void Start() override;
  void Update() override;
  const engine::MessageTable& Messages() const override;

  void ButtonHomeClicked();
  /// The empty shelf's play button: off to make the first candy.
  void ButtonPlayClicked();
  void ButtonBackwardClicked();
  void ButtonForwardClicked();
  /// The grown-ups' save button: the gate, then the focused candy saved.
  void ButtonSaveClicked();

  /// The candy in focus (0 = the newest); −1 when the shelf is empty.
  int Focused() const;
  /// A save is being written.
  bool Saving() const { return m_saving.valid(); }

 private:
  void SaveFocused();
  std::future<shelf::ExportResult> m_saving;
};
