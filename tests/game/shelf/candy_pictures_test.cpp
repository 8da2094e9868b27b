// The shelf's background picture loading: what is loaded for a focus, what is let go when the
// focus moves on, and a candy that cannot be read keeping its placeholder among the others.
#include "game/shelf/candy_pictures.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace {

using Shown = CandyPictures::Shown;

constexpr int kSmall = 60, kLarge = 100;

class CandyPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    renderer = engine::MakeNullRenderer(1080, 1920);
    engine::Runtime::Get().SetRenderer(renderer.get());
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    engine::Runtime::Get().SetRenderer(nullptr);
  }

  /// `count` cards; the candies in `broken` cannot be read.
  void Build(int count, std::set<int> broken) {
    engine::GameObject* root = engine::CreateObject("Cards");
    root->AddComponent<engine::Canvas>();
    std::vector<CandyPictures::Card> cards;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* card = engine::CreateObject("Candy" + std::to_string(i), root);
      engine::GameObject* placeholder = engine::CreateObject("Placeholder", card);
      placeholder->AddComponent<engine::UiImage>();
      engine::GameObject* picture = engine::CreateObject("Picture", card);
      auto* raw = picture->AddComponent<engine::RawImage>();
      picture->SetActive(false);
      cards.push_back({placeholder, raw, card});
      this->cards.push_back(card);
    }
    pictures = root->AddComponent<CandyPictures>();
    auto load = [this, broken](int index, int side) -> std::optional<engine::Image> {
      {
        std::lock_guard lock(mutex);
        loads.emplace_back(index, side);
      }
      if (broken.count(index)) return std::nullopt;
      engine::Image image;
      image.width = side * 9 / 16;
      image.height = side;
      image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 200);
      return image;
    };
    pictures->Setup(load, [this] { return focus; }, std::move(cards), kSmall, kLarge, 9.0f / 16.0f);
  }
  /// Frames until what the focus wants is shown (at most 5 s of real time).
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      engine::Runtime::Get().Step(16667);
      if (pictures->Settled()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    FAIL() << "the pictures never settled";
  }
  bool PlaceholderShown(int i) { return cards[static_cast<size_t>(i)]->Find("Placeholder")->ActiveSelf(); }
  bool PictureShown(int i) { return cards[static_cast<size_t>(i)]->Find("Picture")->ActiveSelf(); }
  std::set<int> Loaded() {
    std::lock_guard lock(mutex);
    std::set<int> out;
    for (const auto& l : loads) out.insert(l.first);
    return out;
  }

  std::unique_ptr<engine::Renderer> renderer;
  int focus = 0;
  std::vector<engine::GameObject*> cards;
  CandyPictures* pictures = nullptr;
  std::mutex mutex;
  std::vector<std::pair<int, int>> loads;
};

TEST_F(CandyPicturesTest, AFullShelfLoadsOnlyAroundTheFocusAndAnUnreadableCandyKeepsItsPlaceholder) {
  Build(100, {2});
  Settle();
  struct Case {
    int index;
    Shown shown;
  };
  const Case cases[] = {{0, Shown::Large}, {1, Shown::Large}, {2, Shown::None}, {3, Shown::Small}, {4, Shown::None}, {99, Shown::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(pictures->ShownAt(c.index), c.shown);
    EXPECT_EQ(PictureShown(c.index), c.shown != Shown::None);
    EXPECT_EQ(PlaceholderShown(c.index), c.shown == Shown::None);
  }
  EXPECT_TRUE(pictures->Unreadable(2));
  EXPECT_FALSE(pictures->Unreadable(3));
  // Only the cards near the focus are drawn at all.
  EXPECT_TRUE(cards[5]->ActiveSelf());
  EXPECT_FALSE(cards[6]->ActiveSelf());
  EXPECT_FALSE(cards[99]->ActiveSelf());
  // Nothing beyond the first few was read: opening a hundred costs what opening four does.
  EXPECT_EQ(Loaded(), (std::set<int>{0, 1, 2, 3}));
  // Only the focus and its neighbours are read at the large size.
  std::lock_guard lock(mutex);
  for (const auto& [index, side] : loads) {
    if (side == kLarge) {
      EXPECT_LE(index, 1);
    }
  }
}

TEST_F(CandyPicturesTest, MovingAlongTheShelfLetsGoOfPicturesBehindSoFewTexturesAreHeld) {
  Build(100, {});
  for (focus = 0; focus <= 40; focus += 4) {
    Settle();
    EXPECT_LE(pictures->TexturesHeld(), 2 * CandyPictures::kKeepReach + 1) << focus;
    EXPECT_EQ(pictures->ShownAt(focus), Shown::Large);
  }
  focus = 40;
  Settle();
  // Far behind: let go, the placeholder back; coming back loads it again.
  EXPECT_EQ(pictures->ShownAt(0), Shown::None);
  EXPECT_TRUE(PlaceholderShown(0));
  EXPECT_FALSE(PictureShown(0));
  focus = 0;
  Settle();
  EXPECT_EQ(pictures->ShownAt(0), Shown::Large);
  EXPECT_EQ(pictures->ShownAt(40), Shown::None);
}

}  // namespace
