// Copies of objects: the subtree, its components, references inside it, and the staging of Awake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/instantiate.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/script.hpp"
#include "engine/ui/ui.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

std::vector<std::string> g_log;

// Logs its life, with what it can see when it wakes.
struct Probe : engine::Script {
  int value = 0;
  Ref<GameObject> partner;        // a reference that may lead inside the copied subtree
  Ref<engine::UiImage> picture;   // likewise, to a component
  void Awake() override {
    const GameObject* top = gameObject();
    while (top->Parent() && top->Name() != "Template") top = top->Parent();
    std::string seen = top->Find("Child/Leaf") ? " sees Leaf" : "";
    g_log.push_back("Awake " + gameObject()->Name() + " " + std::to_string(value) + seen);
  }
  void OnEnable() override { g_log.push_back("OnEnable " + gameObject()->Name()); }
  void Start() override { g_log.push_back("Start " + gameObject()->Name()); }
  void RemapReferences(const engine::CopyMap& map) override {
    map.Remap(partner);
    map.Remap(picture);
  }
};

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().Reset();
    g_log.clear();
  }
  void TearDown() override { engine::Runtime::Get().Reset(); }
};

// The whole subtree with its settings and components; Awake once the whole copy exists, parents
// first; references into the original subtree lead into the copy, others stay.
TEST_F(InstantiateTest, CopiesTheSubtreeAndPointsInnerReferencesAtTheCopy) {
  GameObject* outside = engine::CreateObject("Outside");
  GameObject* original = engine::CreateObject("Template");
  original->layer = "Decoration";
  original->transform.position = {1, 2, -1};
  original->transform.rotation = 30;
  original->Rect().size = {130, 140};
  GameObject* child = engine::CreateObject("Child", original);
  GameObject* leaf = engine::CreateObject("Leaf", child);
  GameObject* off = engine::CreateObject("Off", original);
  off->SetActive(false);
  auto* image = leaf->AddComponent<engine::UiImage>();
  image->color = {1, 0, 0, 0.5f};
  image->raycastTarget = false;
  auto* rootProbe = original->AddComponent<Probe>();
  rootProbe->value = 7;
  rootProbe->partner = leaf;
  rootProbe->picture = image;
  auto* childProbe = child->AddComponent<Probe>();
  childProbe->partner = outside;
  auto* disabled = child->AddComponent<Probe>();
  disabled->SetEnabled(false);
  auto* button = leaf->AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->AddTarget(original, "Clicked");
  engine::Runtime::Get().Step(16667);  // the originals start
  g_log.clear();

  GameObject* parent = engine::CreateObject("Parent");
  GameObject* copy = engine::Instantiate(original, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->Name(), "Template");
  EXPECT_EQ(copy->layer, "Decoration");
  EXPECT_EQ(copy->transform.position, original->transform.position);
  EXPECT_EQ(copy->transform.rotation, 30.0f);
  EXPECT_EQ(copy->Rect().size, (engine::Vec2{130, 140}));
  GameObject* leafCopy = copy->Find("Child/Leaf");
  ASSERT_NE(leafCopy, nullptr);
  EXPECT_NE(leafCopy, leaf);
  ASSERT_NE(copy->Find("Off"), nullptr);
  EXPECT_FALSE(copy->Find("Off")->ActiveSelf());

  auto* imageCopy = leafCopy->GetComponent<engine::UiImage>();
  ASSERT_NE(imageCopy, nullptr);
  EXPECT_EQ(imageCopy->color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(imageCopy->raycastTarget);
  auto* probeCopy = copy->GetComponent<Probe>();
  EXPECT_EQ(probeCopy->value, 7);
  EXPECT_EQ(probeCopy->partner.Get(), leafCopy);
  EXPECT_EQ(probeCopy->picture.Get(), imageCopy);
  EXPECT_EQ(copy->Find("Child")->GetComponent<Probe>()->partner.Get(), outside);
  EXPECT_FALSE(copy->Find("Child")->GetComponents<Probe>()[1]->enabled());
  auto* buttonCopy = leafCopy->GetComponent<engine::Button>();
  EXPECT_EQ(buttonCopy->targetGraphic.Get(), imageCopy);
  EXPECT_EQ(buttonCopy->onClick[0].target.Get(), copy);
  // The original is untouched.
  EXPECT_EQ(rootProbe->partner.Get(), leaf);
  EXPECT_EQ(button->targetGraphic.Get(), image);

  // Every Awake saw the whole copy; the disabled probe woke without OnEnable; Start follows in
  // the next frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Awake Template 7 sees Leaf", "OnEnable Template",
                                             "Awake Child 0 sees Leaf", "OnEnable Child",
                                             "Awake Child 0 sees Leaf"}));
  g_log.clear();
  engine::Runtime::Get().Step(16667);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Start Template", "Start Child"}));
}

// An inactive template gives an inactive copy that wakes when it is activated; a copy made under
// an inactive parent waits for it; a copy made while a scene builds wakes with the scene.
TEST_F(InstantiateTest, StagingFollowsActivation) {
  GameObject* original = engine::CreateObject("Template");
  original->AddComponent<Probe>();
  original->SetActive(false);
  g_log.clear();
  GameObject* copy = engine::Instantiate(original);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(copy->ActiveSelf());
  copy->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Awake Template 0", "OnEnable Template"}));

  g_log.clear();
  original->SetActive(true);
  g_log.clear();
  GameObject* sleeping = engine::CreateObject("Sleeping");
  sleeping->SetActive(false);
  engine::Instantiate(original, sleeping);
  EXPECT_TRUE(g_log.empty());
  sleeping->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Awake Template 0", "OnEnable Template"}));

  g_log.clear();
  engine::Runtime::Get().RegisterScene("Copies", [] {
    GameObject* t = engine::CreateObject("Template");
    t->AddComponent<Probe>()->value = 3;
    engine::Instantiate(t);
    g_log.push_back("built");
  });
  engine::Runtime::Get().LoadSceneNow("Copies");
  EXPECT_EQ(g_log, (std::vector<std::string>{"built", "Awake Template 3", "OnEnable Template", "Awake Template 3",
                                             "OnEnable Template"}));
}

// Nothing to copy: null; a copy made under its own original doesn't copy itself.
TEST_F(InstantiateTest, EdgeCases) {
  EXPECT_EQ(engine::Instantiate(nullptr), nullptr);
  GameObject* original = engine::CreateObject("Template");
  engine::CreateObject("Child", original);
  GameObject* copy = engine::Instantiate(original, original);
  EXPECT_EQ(copy->Parent(), original);
  EXPECT_EQ(copy->ChildCount(), 1);
  EXPECT_EQ(original->ChildCount(), 2);
  engine::Destroy(original);
  EXPECT_EQ(engine::Instantiate(original), nullptr);
}

}  // namespace
