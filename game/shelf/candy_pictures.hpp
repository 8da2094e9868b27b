#pragma once
/// The shelf's candy pictures, loaded on worker threads while the shelf is already on the
/// screen, so a shelf of a hundred candies opens as fast as an empty one. Each card shows its soft
/// placeholder until its picture arrives; a candy whose picture cannot be read keeps the
/// placeholder for good, and the carousel goes on around it.
///
/// What is loaded, nearest the focused candy first (the ones on the screen before the ones off
/// it): a small picture (at the size an unfocused card shows it) for the candies up to kSmallReach
/// either side, a large one (the focused card's size) for the candies up to kLargeReach either
/// side, which replaces the small one. Pictures farther than kKeepReach from the focus are let
/// go (the placeholder comes back), so however long the shelf, at most 2·kKeepReach + 1
/// textures are held, of which 2·kLargeReach + 1 large.
///
/// Threads: the script (Setup, Update, the queries) belongs to the main thread; `load` runs on
/// the workers (kWorkers of them, started by Setup and joined when the script goes), and once on
/// the main thread for a picture the device lost. Textures are made on the main thread, at most
/// kUploadsPerFrame a frame, so no frame stalls on uploads.
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

class CandyPictures : public engine::Script {
 public:
  static constexpr int kWorkers = 2;
  static constexpr int kSmallReach = 3;
  static constexpr int kLargeReach = 1;
  static constexpr int kKeepReach = 5;
  static constexpr int kUploadsPerFrame = 2;

  /// Candy `index`'s picture with neither side above `maxSide` pixels; nothing when it cannot be
  /// read. Called on worker threads, several at once.
  using Loader = std::function<std::optional<engine::Image>(int index, int maxSide)>;
  /// Where the focus is now (the carousel's current candy).
  using Focus = std::function<int()>;

  /// One card: the placeholder shown until the picture comes, and the picture (inactive until
  /// then). `face` (optional) holds what the card draws: it is hidden while the card is farther
  /// than kKeepReach from the focus, off the screen, so a long shelf draws only the cards near it.
  struct Card {
    engine::Ref<engine::GameObject> placeholder;
    engine::Ref<engine::RawImage> picture;
    engine::Ref<engine::GameObject> face;
  };

  CandyPictures() = default;
  /// Not copied with its object: the workers belong to this one.
  CandyPictures(const CandyPictures&) = delete;
  CandyPictures& operator=(const CandyPictures&) = delete;
  ~CandyPictures() override;

  /// Starts the workers. `smallSide` and `largeSide` are the pictures' longer side in pixels;
  /// `holeAspect` the cards' picture width / height, which every picture is cropped to fill.
  void Setup(Loader load, Focus focus, std::vector<Card> cards, int smallSide, int largeSide, float holeAspect);

  void Update() override;
  void OnDestroy() override;

  /// Which picture card `index` shows now.
  enum class Shown { None, Small, Large };
  Shown ShownAt(int index) const;
  /// True once candy `index` could not be read (it keeps its placeholder).
  bool Unreadable(int index) const;
  /// Nothing the current focus wants is waiting, loading or still to be shown.
  bool Settled() const;
  /// Textures held now, and their pixels' bytes.
  int TexturesHeld() const;
  size_t TextureBytes() const;

 private:
  enum Tier { kSmall = 0, kLarge = 1 };
  struct Slot {
    Shown shown = Shown::None;
    engine::TexturePtr texture;
    size_t bytes = 0;
    bool busy[2] = {false, false};  ///< queued or loading
    bool failed = false;
  };
  struct Job {
    int index;
    Tier tier;
  };
  struct Done {
    int index;
    Tier tier;
    std::optional<engine::Image> image;
  };
  /// What the workers share with the main thread; they hold it too.
  struct Shared;

  void Stop();
  void Plan(int focus);
  void Show(int index, Tier tier, engine::Image image);
  void Release(int index);
  int Side(Tier tier) const { return tier == kLarge ? m_largeSide : m_smallSide; }
  static void Work(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> m_shared;
  std::vector<std::thread> m_workers;
  Loader m_load;
  Focus m_focus;
  std::vector<Card> m_cards;
  std::vector<Slot> m_slots;
  int m_smallSide = 0, m_largeSide = 0;
  float m_holeAspect = 1;
  int m_waitingResults = 0;  ///< results the workers handed over that are not shown yet
};
