// The ads manager and the rewarded-video service: which network a video comes from, the reward
// that reaches the workshop exactly once, the not-available popup, interstitials, and the demo
// networks with their cards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/harness/game_app.hpp"
#include "engine/ads/ad_networks.hpp"
#include "engine/ads/demo_ad_card.hpp"
#include "engine/ads/demo_networks.hpp"
#include "engine/ads/scripted_networks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/prefs.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/popups/escape_button_manager.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/scenes/ads_content.hpp"
#include "game/scenes/popups_content.hpp"
#include "game/scenes/scene_kit.hpp"
#include "game/scenes/scenes.hpp"
#include "game/scenes/sound_content.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/shop.hpp"
#include "game/services/sound_manager.hpp"

#include "tests/game/popups/gate_helpers.hpp"

namespace {

using engine::GameObject;

// These paths are walked by object name through the popup that BuildPopUps makes. Renaming a node
// along the way makes TextAt return its marker text, and the comparison fails with the path in its
// output.
constexpr const char* kTitlePath = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kTextPath = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kNotAvailableTitle = "Video not available";
constexpr const char* kNotAvailableText = "Video is not available at this moment. Thank you for understanding.";

/// The workshop's side of the road: counts "EndWatchingVideo" (and on which thread it came), and
/// the clicks of a button that lies under the ad cards.
class VideoReceiver : public engine::Script {
 public:
  // The counters are static because each scene load builds a new receiver on a new camera. A test
  // can then read them without finding the component, and the count carries over from the ads
  // scene to "Gameplay" until Boot clears it.
  static inline int videos = 0;
  static inline int clicks = 0;
  static inline std::thread::id thread;
  const engine::MessageTable& Messages() const override {
    // The strings are what senders use to reach the methods. "ProbeClicked" must stay equal to the
    // name BuildSceneBody gives the button, or its taps are no longer counted.
    static const engine::MessageTable table = engine::MakeMessages<VideoReceiver>({
        {"EndWatchingVideo", &VideoReceiver::EndWatchingVideo},
        {"ProbeClicked", &VideoReceiver::ProbeClicked},
    });
    return table;
  }
  void EndWatchingVideo() {
    ++videos;
    // Kept so a test can tell whether the message was delivered on the main thread or on the
    // thread a network called from.
    thread = std::this_thread::get_id();
  }
  void ProbeClicked() { ++clicks; }
};

/// A scene as the game's scenes are: the camera with the receiver, the canvas with its popup
/// manager and the message popup, a button, and the click blocker's overlay (passing).
void BuildSceneBody() {
  // The camera is made first because the probe button below needs it as the target of its click
  // message. In the same way the popups must exist before the menu manager is handed PopUpMessage.
  GameObject* cam = scenes::MakeMainCamera({0, 0, 0, 1});
  cam->AddComponent<VideoReceiver>();
  GameObject* canvas = scenes::MakeCanvas("Canvas", 0);
  scenes::MakeButton(canvas, "ProbeButton", nullptr, {0.5f, 0}, {0, 200}, {300, 200}, cam, "ProbeClicked");
  GameObject* popups = scenes::BuildPopUps(canvas);
  scenes::AddMenuManager(canvas, {popups->Find("PopUpMessage")});
  scenes::MakeBlockAll(canvas, false);
}

/// The scene the tests start in: the above, plus the once-per-run ads objects.
constexpr const char* kAdsScene = "AdsTestScene";

// A missing object or Text component gives a marker with the path instead of a null access, so a
// failed comparison names what was not found.
std::string TextAt(const char* path) {
  GameObject* o = engine::Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<no text at " + std::string(path) + ">";
}

// BuildPopUps has already made the popup when a scene starts, yet the tests expect false until
// something opens it. The check therefore rests on engine::Find not returning a closed popup.
bool MessagePopUpOpen() { return engine::Find("Canvas/PopUps/PopUpMessage") != nullptr; }

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogEcho(false);
    engine::Runtime::Get().RegisterScene(kAdsScene, [] {
      BuildSceneBody();
      scenes::BuildSoundManager();
      scenes::BuildAdsObjects();
    });
  }
  void TearDown() override {
    game.reset();  // the manager goes, and with it its hold on the networks
    engine::SetAdNetworks(nullptr, nullptr);  // the demo networks' threads are joined here
    engine::SetDemoAdsSettings({});
    scenes::RegisterAll();  // the real "Gameplay" again
    engine::SetLogEcho(true);
  }

  /// Boots into the ads scene with the networks given, and runs the first frame (the manager starts).
  void Boot(std::shared_ptr<engine::FirstAdNetwork> first, std::shared_ptr<engine::SecondAdNetwork> second) {
    // The networks go in before the game boots because the manager initialises them in its first
    // frame. The parameters hide the members of the same name, so these moves leave the pointers
    // kept by BootScripted intact.
    engine::SetAdNetworks(std::move(first), std::move(second));
    // Released by hand, since assigning the make_unique result below would build the new game
    // while the old one still existed.
    game.reset();
    app::Headless::Options options;
    options.startScene = kAdsScene;
    game = std::make_unique<app::Headless>(options);
    // Statics outlive a game, and many tests boot once per table row. Clearing them before
    // game->Boot() keeps instances, sound settings and counts of the previous row out of the next.
    // A test that wants its own static value must therefore set it after booting.
    AdsManager::ResetStatics();
    Shop::ResetStatics();
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    SoundManager::ResetStatics();
    VideoReceiver::videos = VideoReceiver::clicks = 0;
    VideoReceiver::thread = {};
    // ASSERT macros need a function returning void, and a failure here leaves Boot but not the
    // test that called it.
    ASSERT_TRUE(game->Boot());
    game->Frames(1);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    ASSERT_FALSE(Shop::Instance.Missing());
  }
  // New network objects on each call mean their show and load counts start from zero. The test
  // shares ownership with the engine, so it can play the network's part: answer a load, fire a
  // reward or finish a show.
  void BootScripted() {
    first = std::make_shared<engine::ScriptedFirstNetwork>();
    second = std::make_shared<engine::ScriptedSecondNetwork>();
    Boot(first, second);
  }
  /// Loads a workshop stand-in: "Gameplay" with the same body as the ads scene.
  void LoadWorkshop() {
    // Takes the place of the real "Gameplay" until TearDown registers it again. This body has no
    // ads objects, so an AdsManager found after the load is the one carried over from the ads
    // scene.
    engine::Runtime::Get().RegisterScene("Gameplay", BuildSceneBody);
    engine::Runtime::Get().LoadScene("Gameplay");
    game->Frames(2);
    ASSERT_EQ(engine::Runtime::Get().ActiveSceneName(), "Gameplay");
  }
  // Counts rewards by their log lines, which appear in whatever scene is active.
  // VideoReceiver::videos differs: it rises only where the workshop message is delivered.
  int Rewards() const { return game->Log().Count("REWARDED "); }
  AdsManager& Ads() { return *AdsManager::Instance(); }

  std::unique_ptr<app::Headless> game;
  std::shared_ptr<engine::ScriptedFirstNetwork> first;
  std::shared_ptr<engine::ScriptedSecondNetwork> second;
};

// ---- Scripted networks ----

TEST_F(AdsTest, StartInitialisesBothNetworksAndLoadsEachAdOnce) {
  BootScripted();
  AdsManager& ads = Ads();
  EXPECT_EQ(ads.gameObject()->Name(), "AdsManager");
  EXPECT_TRUE(ads.gameObject()->IsPersistent());
  EXPECT_EQ(first->initializeCalls.load(), 1);
  // Comparing with a one-element list checks the id and the number of loads together; a second
  // load of the same unit would fail as well.
  EXPECT_EQ(first->video->LoadedUnits(), std::vector<std::string>{ads.videoVortaId});
  EXPECT_EQ(second->InitializedWith(), std::vector<std::string>{ads.quilloAdsGameId});
  ASSERT_NE(first->Interstitial(), nullptr);
  EXPECT_EQ(first->Interstitial()->AdUnitId(), ads.interstitalVortaId);
  EXPECT_EQ(first->Interstitial()->loadCalls.load(), 1);
  EXPECT_EQ(ads.quilloAdsVideoPlacementId, "rewardedVideo");
  EXPECT_FALSE(ads.videoVortaId.empty());
  EXPECT_FALSE(ads.interstitalVortaId.empty());
}

// The second network offers a video through SetReady, the first through an answered load, so
// skipping either step leaves that network empty. With both ready, the second network's show count
// becomes 1 and the first network's loaded video stays unused.
TEST_F(AdsTest, AVideoComesFromTheSecondNetworkFirstThenTheFirstElseTheNotAvailablePopup) {
  struct Case {
    const char* name;
    bool secondReady, firstLoaded;
    int secondShows, firstShows;
  };
  const Case cases[] = {
      {"both ready: the second network", true, true, 1, 0},
      {"only the first network", false, true, 0, 1},
      {"only the second network", true, false, 1, 0},
      {"neither: the popup", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootScripted();
    if (c.secondReady) second->SetReady("rewardedVideo", true);
    if (c.firstLoaded) first->video->AnswerLoad(true);
    Shop::Instance->WatchVideo();
    EXPECT_EQ(static_cast<int>(second->Shows().size()), c.secondShows);
    EXPECT_EQ(first->video->showCalls.load(), c.firstShows);
    // The sum is 0 only in the last row, which is the one that must log the refusal and open the
    // popup. The log and popup checks run without a frame in between, so WatchVideo has to decide
    // before it returns.
    const bool shown = c.secondShows + c.firstShows > 0;
    EXPECT_EQ(game->Log().Contains("VIDEO IS READY"), shown);
    EXPECT_EQ(game->Log().Contains("VIDEO IS NOT READY"), !shown);
    EXPECT_EQ(MessagePopUpOpen(), !shown);
    if (!shown) {
      // The manager's "Sorry" texts come first and are replaced by the Shop's.
      EXPECT_TRUE(game->Log().Contains("Video reward is not available!"));
      EXPECT_EQ(TextAt(kTitlePath), kNotAvailableTitle);
      EXPECT_EQ(TextAt(kTextPath), kNotAvailableText);
    }
    // No reward or finish has been fired, so starting a video must not pay by itself, even after
    // frames have run.
    game->Frames(2);
    EXPECT_EQ(Rewards(), 0);
  }
}

// One show pays at most once. The first reward spends it, before or after the close, and repeats
// count for nothing until WatchVideo runs again. {Reward, Close, NextVideo, Close, Reward} holds
// two shows with one reward each, which gives 2.
TEST_F(AdsTest, EachWatchedVideoIsRewardedExactlyOnceWhateverTheOrderOrThreadOfItsNotifications) {
  enum Ev { Reward, Close, Finished, Skipped, NextVideo };
  struct Case {
    const char* name;
    bool secondNetwork;
    std::vector<Ev> events;
    int rewards;
  };
  const Case cases[] = {
      {"reward, then close", false, {Reward, Close}, 1},
      {"close, then reward", false, {Close, Reward}, 1},
      {"the reward twice", false, {Reward, Reward, Close}, 1},
      {"reward, close, reward", false, {Reward, Close, Reward}, 1},
      {"closed without a reward", false, {Close}, 0},
      {"two videos", false, {Reward, Close, NextVideo, Close, Reward}, 2},
      {"second network: finished", true, {Finished}, 1},
      {"second network: finished twice", true, {Finished, Finished}, 1},
      {"second network: skipped", true, {Skipped}, 0},
      {"second network: two videos", true, {Finished, NextVideo, Finished}, 2},
  };
  for (const bool fromWorker : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromWorker ? " (from a worker thread)" : " (on the main thread)"));
      BootScripted();
      // Only the network under test is given a video. In the first network's rows the second is
      // never made ready, so the request falls through to the first.
      auto watch = [&] {
        if (c.secondNetwork) {
          second->SetReady("rewardedVideo", true);
        } else {
          first->video->AnswerLoad(true);
        }
        Shop::Instance->WatchVideo();
      };
      watch();
      // These count notifications, repeats included, not rewards. {Finished, Finished} pays once
      // but expects 1 + 2 = 3 entries in InitializedWith(), the first of them from the boot.
      int closes = 0, finishes = 0;
      for (Ev e : c.events) {
        if (e == NextVideo) {
          watch();
          continue;
        }
        closes += e == Close;
        finishes += e == Finished;
        auto fire = [&, e] {
          switch (e) {
            case Reward: first->video->FireRewarded({"coins", 1}); break;
            case Close: first->video->FireClosed(); break;
            case Finished: second->FinishShow(engine::ShowResult::Finished); break;
            case Skipped: second->FinishShow(engine::ShowResult::Skipped); break;
            case NextVideo: break;
          }
        };
        // Joining at once keeps the notifications in the listed order, and the frame lets the main
        // thread handle what the worker left behind before the next event. On the main thread the
        // events follow each other with no frame between them.
        if (fromWorker) {
          std::thread(fire).join();
          game->Frames(1);
        } else {
          fire();
        }
      }
      game->Frames(1);
      EXPECT_EQ(Rewards(), c.rewards);
      EXPECT_EQ(first->video->LoadCalls(), 1 + closes) << "a close loads the next video";
      EXPECT_EQ(static_cast<int>(second->InitializedWith().size()), 1 + finishes) << "a finished video starts the network again";
      EXPECT_FALSE(MessagePopUpOpen());
      EXPECT_EQ(VideoReceiver::videos, 0) << "\"EndWatchingVideo\" goes only to the workshop scene";
    }
  }
}

TEST_F(AdsTest, InTheWorkshopAWatchedVideoReachesTheCameraOnceOnTheMainThreadAndPlaysTheCoins) {
  // Lets the test ask whether the Coins sound is playing. The matching RemoveSystem at the end
  // keeps the audio system out of later tests.
  engine::Runtime::Get().AddSystem(&engine::AudioSystem::Get());
  for (const bool effectsOn : {true, false}) {
    SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
    BootScripted();
    LoadWorkshop();
    ASSERT_NE(AdsManager::Instance(), nullptr) << "the manager survived the scene load";
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Set after BootScripted, which resets the sound statics, and before the reward that reads it.
    SoundManager::soundOn = effectsOn ? 1 : 0;
    second->SetReady("rewardedVideo", true);
    Shop::Instance->WatchVideo();
    // After the join the network's callback has fully returned, so a count still at 0 shows that
    // the reward was queued. The single frame below then delivers it.
    std::thread([&] { second->FinishShow(engine::ShowResult::Finished); }).join();
    EXPECT_EQ(VideoReceiver::videos, 0) << "nothing is handled on the network's thread";
    game->Frames(1);
    EXPECT_EQ(VideoReceiver::videos, 1) << "the unlock happens either way";
    EXPECT_EQ(VideoReceiver::thread, std::this_thread::get_id());
    EXPECT_EQ(sound->Coins->isPlaying(), effectsOn);
  }
  engine::Runtime::Get().RemoveSystem(&engine::AudioSystem::Get());
}

TEST_F(AdsTest, AFailedVideoLoadIsOnlyLoggedAndThePlayersNextRequestLoadsAgain) {
  BootScripted();
  // The message holds a line break followed by text shaped like a log entry. The expected line has
  // a space in its place, so one failure stays one line in the log.
  first->video->AnswerLoad(false, "no fill\n[E] forged");
  EXPECT_TRUE(game->Log().Contains("HandleRewardBasedVideoFailedToLoad event received with message: no fill [E] forged"));
  EXPECT_FALSE(MessagePopUpOpen()) << "the player asked for nothing";
  EXPECT_EQ(first->video->LoadCalls(), 1);

  // With no video loaded, the request opens the popup and starts a load, taking the count from 1
  // at boot to 2. The failed load alone had left it at 1.
  Shop::Instance->WatchVideo();
  EXPECT_TRUE(MessagePopUpOpen());
  EXPECT_EQ(first->video->LoadCalls(), 2);
  Shop::Instance->WatchVideo();  // that load is still on its way: no second one
  EXPECT_EQ(first->video->LoadCalls(), 2);

  // A video that fails to show on the second network ends the same way.
  second->SetReady("rewardedVideo", true);
  Shop::Instance->WatchVideo();
  EXPECT_EQ(second->Shows().size(), 1u);
  second->FinishShow(engine::ShowResult::Failed);
  EXPECT_TRUE(game->Log().Contains("Video failed to show"));
  // Two requests found no video and one show failed, which makes 1 + 1 + 1 = 3. A failed show goes
  // down the same not-ready path as a missing video.
  EXPECT_EQ(game->Log().Count("VIDEO IS NOT READY"), 3);
  EXPECT_EQ(Rewards(), 0);
}

TEST_F(AdsTest, InterstitialsShowWhenLoadedAndLoadAgainWhenMissingOrClosed) {
  BootScripted();
  // The same ad object is used throughout, so its load count can be followed: 1 from the boot, 2
  // after the request that found nothing, 3 after the close, and still 3 after the failed load.
  auto ad = first->Interstitial();
  Ads().ShowVorta();  // not loaded yet: nothing shown, another load
  EXPECT_EQ(ad->showCalls.load(), 0);
  EXPECT_EQ(ad->loadCalls.load(), 2);

  // The answer comes from another thread, so a frame is needed before its log line can be checked.
  // The later events are fired on the main thread and are checked without one.
  std::thread([&] { ad->AnswerLoad(true); }).join();
  game->Frames(1);
  EXPECT_TRUE(game->Log().Contains("HandleAdLoaded event received"));
  Ads().ShowInterstitial();
  EXPECT_EQ(ad->showCalls.load(), 1);
  ad->FireOpening();
  ad->FireClosed();
  EXPECT_TRUE(game->Log().Contains("HandleAdOpened event received"));
  EXPECT_TRUE(game->Log().Contains("HandleAdClosed event received"));
  EXPECT_EQ(ad->loadCalls.load(), 3) << "the next one loads at once";

  ad->AnswerLoad(false, "timeout");
  EXPECT_TRUE(game->Log().Contains("HandleFailedToReceiveAd event received with message: timeout"));
  EXPECT_EQ(ad->loadCalls.load(), 3) << "no retry of its own";
}

TEST_F(AdsTest, ASecondShopRemovesItselfAndLoadsTheSavedUnlocksAgain) {
  BootScripted();
  Shop* firstShop = Shop::Instance.Get();
  // Written after the boot, when the first Shop has already loaded its data. UnlockedSticks[1] can
  // then turn true only if the second Shop reads the store again before it goes.
  engine::Prefs().SetString("Data8", "0;1;2;5;7;8;10");
  ASSERT_FALSE(GameData::UnlockedSticks[1]);
  engine::Runtime::Get().RegisterScene("ShopAgain", [] { engine::CreateObject("Shop")->AddComponent<Shop>(); });
  engine::Runtime::Get().LoadScene("ShopAgain");
  game->Frames(2);
  EXPECT_EQ(Shop::Instance.Get(), firstShop);
  EXPECT_EQ(engine::Runtime::Get().FindComponent<Shop>(), firstShop) << "the copy is gone";
  EXPECT_TRUE(GameData::UnlockedSticks[1]);
}

TEST_F(AdsTest, ThePrivacyButtonOpensOnlyAWebAddressAndOnlyThroughTheGrownUpGate) {
  const std::pair<std::string, bool> cases[] = {
      {"https://sugarspin.example.com/privacy", true},
      {"HTTP://sugarspin.example.com/privacy", true},
      {"file:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"", false},
  };
  BootScripted();
  for (const auto& [link, opened] : cases) {
    SCOPED_TRACE(link);
    // All rows share one booted game, so addresses opened for an earlier link must be cleared or
    // they would count for this one.
    game->Device().openedUrls.clear();
    Ads().privacyPolicyLink = link;
    OpenPrivacyPolicyLink();
    EXPECT_TRUE(game->Device().openedUrls.empty()) << "only a grown-up opens it";
    // A refused link must fail at both ends: PassGate is expected to return false and the device's
    // list must stay empty. For an accepted link the list holds exactly the original text,
    // capitals in "HTTP" included.
    EXPECT_EQ(gate_test::PassGate(*game), opened);
    EXPECT_EQ(game->Device().openedUrls, opened ? std::vector<std::string>{link} : std::vector<std::string>{});
    game->Seconds(0.5);
  }
}

// ---- Demo networks ----

class DemoAdsTest : public AdsTest {
 protected:
  void BootDemo(const std::string& mode) {
    engine::DemoAdsSettings settings;
    // The waits in the tests sit just on either side of these times: 1.3 and 1.7 seconds around
    // the load delay, 5.8 and 6.1 around the video's end, 4.5 and 5.1 around the close button.
    // Changing a value here means changing those waits too.
    settings.loadDelaySeconds = 1.5f;
    settings.videoSeconds = 6;
    settings.interstitialCloseSeconds = 5;
    settings.lockstep = true;
    engine::SetDemoAdsSettings(settings);
    // Clears the networks of the previous row before the getters below are called, so the settings
    // and mode are already in place when Boot receives its pair.
    engine::SetAdNetworks(nullptr, nullptr);
    engine::SetAdsMode(mode);
    Boot(engine::GetFirstAdNetwork(), engine::GetSecondAdNetwork());
  }
  bool CardShowing() const { return engine::Find("DemoAdCard") != nullptr; }
  /// Taps the button under the cards: true when it took the tap.
  bool ProbeTapped() {
    // Clicks add up over a test, so the result is the difference across this one tap. Tap itself
    // is expected to succeed even when a card covers the button; only the count tells who received
    // the touch.
    const int before = VideoReceiver::clicks;
    std::string error;
    EXPECT_TRUE(game->Tap("Canvas/ProbeButton", &error)) << error;
    return VideoReceiver::clicks > before;
  }
};

TEST_F(DemoAdsTest, EachModeFillsOrFailsTheLoadsAfterTheDelay) {
  struct Case {
    const char* mode;
    // The failures column looks at the first network's messages only. That is why "second-only"
    // expects failures while "first-only" expects none, although its second network never becomes
    // ready. In "none" the loads are neither filled nor failed.
    bool video, interstitial, second, failures;
  };
  const Case cases[] = {
      {"demo", true, true, true, false},
      {"none", false, false, false, false},
      {"fail", false, false, false, true},
      {"first-only", true, true, false, false},
      {"second-only", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BootDemo(c.mode);
    game->Seconds(1.3);
    EXPECT_FALSE(Ads().rewardBasedVortaVideo->IsLoaded());
    EXPECT_FALSE(game->Log().Contains("HandleRewardBasedVideoLoaded event received"));
    // 1.3 + 0.4 = 1.7 seconds, just past the delay of 1.5, so the answers have to arrive within
    // this short step.
    game->Seconds(0.4);
    EXPECT_EQ(Ads().rewardBasedVortaVideo->IsLoaded(), c.video);
    EXPECT_EQ(game->Log().Contains("HandleRewardBasedVideoLoaded event received"), c.video);
    EXPECT_EQ(game->Log().Contains("HandleAdLoaded event received"), c.interstitial);
    EXPECT_EQ(engine::GetSecondAdNetwork()->IsReady("rewardedVideo"), c.second);
    EXPECT_EQ(game->Log().Contains("HandleRewardBasedVideoFailedToLoad event received with message: "), c.failures);
    EXPECT_EQ(game->Log().Contains("HandleFailedToReceiveAd event received with message: "), c.failures);
    EXPECT_FALSE(MessagePopUpOpen());
  }
}

TEST_F(DemoAdsTest, WithNetworksThatNeverAnswerAVideoRequestEndsOnTheNotAvailablePopup) {
  BootDemo("none");
  // Far longer than the load delay, so a late answer cannot be the reason that nothing shows.
  game->Seconds(10);
  Ads().ShowVorta();
  EXPECT_FALSE(CardShowing());
  Shop::Instance->WatchVideo();
  EXPECT_TRUE(MessagePopUpOpen());
  EXPECT_EQ(TextAt(kTitlePath), kNotAvailableTitle);
  EXPECT_EQ(TextAt(kTextPath), kNotAvailableText);
  EXPECT_FALSE(CardShowing());

  // The loads left waiting are answered once the networks fill again.
  engine::SetAdsMode("demo");
  // The mode was changed on the running networks, without a reboot or a new request, so what loads
  // here are the requests made earlier.
  game->Seconds(1.7);
  EXPECT_TRUE(Ads().rewardBasedVortaVideo->IsLoaded());
  EXPECT_TRUE(Ads().interstitialVorta->IsLoaded());
  EXPECT_TRUE(engine::GetSecondAdNetwork()->IsReady("rewardedVideo"));
}

TEST_F(DemoAdsTest, ARewardedCardPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* mode;  // which network's video plays
    bool closeEarly;
  };
  const Case cases[] = {
      {"second-only", false}, {"first-only", false}, {"second-only", true}, {"first-only", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.closeEarly ? ", closed early" : ", watched"));
    BootDemo(c.mode);
    // The reward message goes only to the workshop scene, so without this load
    // VideoReceiver::videos would stay 0 even for a video watched to its end.
    LoadWorkshop();
    game->Seconds(2);
    Shop::Instance->WatchVideo();
    ASSERT_TRUE(CardShowing());
    EXPECT_FALSE(ProbeTapped()) << "the card takes every touch";
    if (c.closeEarly) {
      game->Seconds(2);
      std::string error;
      ASSERT_TRUE(game->Tap("DemoAdCard/Card/ButtonClose", &error)) << error;
      EXPECT_FALSE(CardShowing());
      // Together with the 2 seconds before the close this makes 8, past the video's length of 6,
      // so a timer still running behind the closed card would show up as a reward.
      game->Seconds(6);
      EXPECT_EQ(Rewards(), 0);
      EXPECT_EQ(VideoReceiver::videos, 0);
      continue;
    }
    game->Seconds(5.8);
    EXPECT_TRUE(CardShowing());
    EXPECT_EQ(Rewards(), 0) << "not before the end";
    // 5.8 + 0.3 = 6.1 seconds, so the card must close and pay within this step.
    game->Seconds(0.3);
    EXPECT_FALSE(CardShowing());
    EXPECT_EQ(Rewards(), 1);
    EXPECT_EQ(VideoReceiver::videos, 1);
    EXPECT_TRUE(ProbeTapped()) << "the game takes touches again";
    // The network loads its next video, and it plays again.
    game->Seconds(1.7);
    Shop::Instance->WatchVideo();
    EXPECT_TRUE(CardShowing());
    game->Seconds(6.2);
    EXPECT_EQ(Rewards(), 2);
    EXPECT_EQ(VideoReceiver::videos, 2);
  }
}

TEST_F(DemoAdsTest, AnInterstitialCardClosesOnlyAfterFiveSeconds) {
  BootDemo("demo");
  game->Seconds(2);
  Ads().ShowVorta();
  ASSERT_TRUE(CardShowing());
  EXPECT_TRUE(game->Log().Contains("HandleAdOpened event received"));
  EXPECT_FALSE(ProbeTapped());
  // The component is fetched so that CloseClicked can be called directly below, while the button
  // that normally leads to it is not there to tap.
  engine::DemoAdCard* card = engine::Runtime::Get().FindComponent<engine::DemoAdCard>();
  ASSERT_NE(card, nullptr);

  game->Seconds(4.5);
  std::string error;
  EXPECT_FALSE(game->Tap("DemoAdCard/Card/ButtonClose", &error)) << "no close button yet";
  card->CloseClicked();
  game->Back();
  game->Frames(1);
  EXPECT_TRUE(CardShowing()) << "neither a close request nor the back key closes it yet";

  // 4.5 + 0.6 = 5.1 seconds, just past the 5 after which the card may be closed. The early
  // attempts must not have counted as a close that takes effect later.
  game->Seconds(0.6);
  ASSERT_TRUE(game->Tap("DemoAdCard/Card/ButtonClose", &error)) << error;
  EXPECT_FALSE(CardShowing());
  EXPECT_TRUE(game->Log().Contains("HandleAdClosed event received"));
  EXPECT_TRUE(ProbeTapped());
  EXPECT_EQ(Rewards(), 0);
  // The next one loads at once and shows on the next request.
  game->Seconds(1.7);
  // One line from the load at boot and one from the load that the close started.
  EXPECT_EQ(game->Log().Count("HandleAdLoaded event received"), 2);
  Ads().ShowVorta();
  EXPECT_TRUE(CardShowing());
}

}  // namespace
