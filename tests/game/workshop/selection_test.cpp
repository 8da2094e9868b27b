// Choosing a shape, a stick and a flavour: when each presentation hands over to the next screen
// and gives input back, and how the chosen flavour dresses the machine and the candy.
#include <string>
#include <vector>

#include "engine/ui/event_system.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::Color;
using engine::GameObject;

class WorkshopSelectionTest : public WorkshopFixture {
 protected:
  static GameObject* InCanvas(const std::string& path) {
    GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
  }
  static engine::UiImage* ImageAt(GameObject* o, const char* child) {
    GameObject* c = o ? o->Find(child) : nullptr;
    return c ? c->GetComponent<engine::UiImage>() : nullptr;
  }
  /// Runs frame by frame until `handedOver` holds (at most `limit` seconds), noting when that
  /// happened and when input was first free on the way (seconds since `from`; -1 = not yet).
  struct Times {
    double handedOver = -1, inputFree = -1;
  };
  Times Watch(double from, const std::function<bool()>& handedOver, double limit) {
    Times t;
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      game->Frames(1);
      if (t.inputFree < 0 && !Blocked()) t.inputFree = Since(from);
      if (handedOver()) {
        t.handedOver = Since(from);
        break;
      }
    }
    return t;
  }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(WorkshopSelectionTest, EachPresentationHandsOverAtItsTimeAndGivesInputBackWhereItShould) {
  Open();
  Run(1.2);
  GameObject* holder = G().SelectedItemHolder->gameObject();

  // Shape 2: the stick screen comes in after about 3 s, and input returns with it.
  GameObject* icon = InCanvas("ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton2/ShapeHolder1/ShapeIcon");
  GameObject* iconHome = icon->Parent();
  ASSERT_TRUE(game->Tap("Canvas/ShapeScreen/ShapeShelf/ShapeButtons/ShapeButton2", nullptr));
  double tap = engine::Time::Now();
  EXPECT_EQ(G().GamePhase, 2);
  EXPECT_EQ(GameData::SelectedShape, 2);
  EXPECT_TRUE(Blocked());
  game->Frames(1);
  EXPECT_EQ(icon->Parent(), holder) << "the icon is presented above the screens";
  EXPECT_TRUE(G().ParticlesSelectShape->gameObject()->ActiveSelf());
  Times t = Watch(tap, [] { return Active("Canvas/StickScreen"); }, 5);
  EXPECT_NEAR(t.handedOver, 3.0, 0.1);
  EXPECT_NEAR(t.inputFree, 3.0, 0.1);
  ASSERT_GE(RunUntil([&] { return !G().IsSequenceRunning("AnimateSelectShape"); }, 2), 0);
  EXPECT_NEAR(Since(tap), 4.0, 0.1);
  EXPECT_EQ(icon->Parent(), iconHome) << "the icon went back to its button";
  EXPECT_FALSE(InCanvas("ShapeScreen")->ActiveSelf());
  EXPECT_EQ(InCanvas("StickScreen/StickShelf/dummy"), nullptr);

  // Stick 3: it dresses the cotton stick; the flavour screen is in after about 4 s and input
  // returns when the stick screen goes, after about 5 s.
  GameObject* body = InCanvas("StickScreen/StickShelf/Stick3/Body");
  GameObject* bodyHome = body->Parent();
  const engine::TexturePtr stickPicture = body->GetChild(4)->GetComponent<engine::UiImage>()->sprite;
  ASSERT_TRUE(game->Tap("Canvas/StickScreen/StickShelf/Stick3", nullptr));
  tap = engine::Time::Now();
  EXPECT_EQ(G().GamePhase, 3);
  EXPECT_EQ(GameData::SelectedStick, 3);
  EXPECT_TRUE(Blocked());
  for (int child : {0, 3}) {
    engine::UiImage* picture = G().cottonStick->gameObject()->GetChild(child)->GetComponent<engine::UiImage>();
    EXPECT_EQ(picture->sprite, stickPicture) << "stick child " << child;
    EXPECT_EQ(picture->color, (Color{1, 1, 1, 1})) << "stick child " << child;
  }
  EXPECT_EQ(body->Parent(), holder);
  t = Watch(tap, [] { return Active("Canvas/FlavorScreen"); }, 5);
  EXPECT_NEAR(t.handedOver, 4.0, 0.1);
  EXPECT_EQ(t.inputFree, -1) << "input is still blocked while the flavours come in";
  t = Watch(tap, [] { return !Active("Canvas/StickScreen"); }, 2);
  EXPECT_NEAR(t.handedOver, 5.0, 0.1);
  EXPECT_NEAR(t.inputFree, 5.0, 0.1);
  EXPECT_EQ(body->Parent(), bodyHome);

  // Flavour 6: phase 6 after about 8 s, input still blocked until the sugar is in.
  GameObject* jar = InCanvas("FlavorScreen/FlavorShelf/Flavor6/Body");
  ASSERT_TRUE(game->Tap("Canvas/FlavorScreen/FlavorShelf/Flavor6", nullptr));
  tap = engine::Time::Now();
  EXPECT_EQ(G().GamePhase, 4);
  EXPECT_EQ(GameData::SelectedFlavor, 6);
  EXPECT_EQ(G().tmp_selectedFlavor.Get(), jar);
  t = Watch(tap, [&] { return G().GamePhase == 6; }, 10);
  EXPECT_NEAR(t.handedOver, 8.0, 0.1);
  EXPECT_EQ(t.inputFree, -1);
  t = Watch(tap, [&] { return Enabled(G().ButtonMachineOn.Get()); }, 12);
  ASSERT_GT(t.handedOver, 0) << "\"StartTutorial\" never came";
  EXPECT_NEAR(t.inputFree, t.handedOver, kFrame / 2) << "\"StartTutorial\" gives input back";
  EXPECT_TRUE(G().ButtonMachineOn->gameObject()->GetComponent<engine::CircleCollider2D>()->enabled());
}

TEST_F(WorkshopSelectionTest, TheChosenFlavourDressesTheMachineAndTheCandy) {
  struct Case {
    int flavor;
    bool magic;
  };
  for (const Case c : {Case{1, false}, Case{6, false}, Case{4, true}}) {
    SCOPED_TRACE("flavour " + std::to_string(c.flavor));
    Open(false, [] { GameData::UnlockedFlavors[3] = true; });  // the magic flavour, paid for earlier
    const int shape = 3;
    ASSERT_NO_FATAL_FAILURE(ToFlavorChoice(shape, 1));
    // What the chosen jar carries, and the machine as it was.
    GameObject* jar = InCanvas("FlavorScreen/FlavorShelf/Flavor" + std::to_string(c.flavor) + "/Body");
    const engine::TexturePtr cream = ImageAt(jar, "FlavorCream")->sprite;
    const engine::TexturePtr label = ImageAt(jar, "Label")->sprite;
    const engine::TexturePtr text = ImageAt(jar, "Text")->sprite;
    const Color colour = jar->Find("Particle System")->GetComponent<engine::ParticleSystem>()->startColor;
    const Color haze = G().CottonImages[7]->color;
    const engine::TexturePtr hazeSprite = G().CottonImages[7]->sprite;
    const Color sugar = G().CottonSpriteSugar->color;
    GameObject* psHome = G().PSFlavor->gameObject()->Parent();
    ASSERT_EQ(G().CottonImages.size(), 8u);
    ASSERT_NE(G().WhiteCottonSprites[0], G().MagicCottonSprites[0]) << "the two sets must differ for this test";
    ASSERT_NE(G().ShapeSprites[shape - 1], G().ShapeSpritesMagic[shape - 1]);

    ASSERT_NO_FATAL_FAILURE(ChooseFlavor(c.flavor));
    EXPECT_EQ(G().FlavorCream->sprite, cream);
    EXPECT_EQ(G().JarLabel->sprite, label);
    EXPECT_EQ(G().JarText->sprite, text);
    EXPECT_EQ(G().PSFlavor->startColor, colour);
    engine::UiImage& candy = *G().cottonStick->CottonShape.Get();
    const Color white{1, 1, 1, 1};
    if (c.magic) {
      for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(G().CottonImages[i]->sprite, G().MagicCottonSprites[i]) << i;
        EXPECT_EQ(G().CottonImages[i]->color, white) << i;
      }
      EXPECT_EQ(G().CottonImages[7]->color, haze) << "the haze is left as it was";
      EXPECT_EQ(G().CottonSpriteSugar->color, sugar);
      EXPECT_EQ(candy.sprite, G().ShapeSpritesMagic[shape - 1]);
      EXPECT_EQ(candy.color, white);
      EXPECT_EQ(G().PSFlavor->gameObject()->Parent(), G().psHolder.Get());
      EXPECT_EQ(G().PSFlavorMagic->gameObject()->Parent(), G().FlavorCream->gameObject()->Parent());
      ASSERT_GE(RunUntil([] { return Active(kMachinePath); }, 2), 0);
      EXPECT_TRUE(G().PSFlavorMagic->gameObject()->ActiveInHierarchy()) << "the rainbow pour is in the jar";
      EXPECT_FALSE(G().PSFlavor->gameObject()->ActiveInHierarchy());
    } else {
      EXPECT_EQ(G().CottonSpriteSugar->color, colour);
      for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(G().CottonImages[i]->sprite, G().WhiteCottonSprites[i]) << i;
        EXPECT_EQ(G().CottonImages[i]->color, colour) << i;
      }
      const Color half = G().CottonImages[7]->color;
      EXPECT_FLOAT_EQ(half.r, (1 + colour.r) / 2);
      EXPECT_FLOAT_EQ(half.g, (1 + colour.g) / 2);
      EXPECT_FLOAT_EQ(half.b, (1 + colour.b) / 2);
      EXPECT_FLOAT_EQ(half.a, (1 + colour.a) / 2);
      EXPECT_EQ(G().CottonImages[7]->sprite, hazeSprite);
      EXPECT_EQ(candy.sprite, G().ShapeSprites[shape - 1]);
      EXPECT_EQ(candy.color, colour);
      EXPECT_EQ(G().PSFlavor->gameObject()->Parent(), psHome);
      EXPECT_EQ(G().PSFlavorMagic->gameObject()->Parent(), G().psHolder.Get());
    }
  }
}

}  // namespace
}  // namespace workshop_test

namespace workshop_test {
namespace {

// Taps are open while the sticks and the jars come in: on every frame of their arrival, a touch
// on an item's centre reaches that item (or, while it is still off its place, nothing else).
TEST_F(WorkshopSelectionTest, ATapDuringAnArrivalNeverLandsOnAnotherItem) {
  Open();
  const struct {
    const char* shelf;
    const char* item;
    int screen;
  } screens[] = {{"StickScreen/StickShelf", "Stick", 1}, {"FlavorScreen/FlavorShelf", "Flavor", 2}};
  for (const auto& s : screens) {
    if (s.screen == 1) {
      G().ButtonChooseShapeClicked(1);
    } else {
      G().ButtonChooseStickClicked(1);
    }
    ASSERT_GE(RunUntil([&] { return Active(std::string("Canvas/") + s.shelf); }, 8), 0);
    for (int frame = 0; frame < 120; ++frame) {
      for (int n = 1; n <= 12; ++n) {
        GameObject* item = InCanvas(std::string(s.shelf) + "/" + s.item + std::to_string(n));
        ASSERT_NE(item, nullptr);
        const engine::UiHit hit = engine::RaycastUi(engine::ComputeGeometry(item).ScreenCenter());
        GameObject* owner = nullptr;
        if (hit.object) engine::FindHandler(hit.object, false, &owner);
        const bool otherItem = owner && owner != item && owner->Parent() == item->Parent();
        EXPECT_FALSE(otherItem) << s.item << n << " frame " << frame << " hits " << owner->Name();
      }
      game->Frames(1);
    }
  }
}

}  // namespace
}  // namespace workshop_test
