/*
 * Shows a demo ad as a card that times itself and reports how it ended. Awake notes the start
 * time, and Update then compares the elapsed time with the card's settings, redraws the button,
 * bar and countdown, and ends a rewarded video that has run its length. A card ends once, through
 * Update or CloseClicked: m_done is set, the object is destroyed, and one callback is called last.
 * The builders at the end make the card from the game's factory or from plain parts.
 */
#include "engine/ads/demo_ad_card.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {

int g_showing = 0;

DemoAdCardFactory& Factory() {
  static DemoAdCardFactory factory;
  return factory;
}

void PlaceRect(GameObject* o, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& r = o->Rect();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.size = size;
}

}  // namespace

// ---- The card ----

const MessageTable& DemoAdCard::Messages() const {
  static const MessageTable table = MakeMessages<DemoAdCard>({{"CloseClicked", &DemoAdCard::CloseClicked}});
  return table;
}

void DemoAdCard::Awake() {
  m_startMicros = Time::NowMicros();
  // The flag makes each card count once, and lets OnDestroy take back only what was added here.
  if (!m_counted) {
    m_counted = true;
    ++g_showing;
  }
  Refresh();
}

void DemoAdCard::OnDestroy() {
  if (m_counted) {
    m_counted = false;
    --g_showing;
  }
}

int DemoAdCard::ShowingCount() { return g_showing; }

float DemoAdCard::Elapsed() const { return static_cast<float>(Time::NowMicros() - m_startMicros) * 1e-6f; }

bool DemoAdCard::CanClose() const {
  if (m_done) return false;
  // With closeAfterSeconds at 5, an interstitial refuses at 4.9 seconds and agrees at 5.0.
  return kind == Kind::Rewarded || Elapsed() >= closeAfterSeconds;
}

void DemoAdCard::Refresh() {
  const float t = Elapsed();
  if (GameObject* close = closeButton.Get()) {
    const bool show = CanClose();
    if (close->ActiveSelf() != show) close->SetActive(show);
  }
  if (UiImage* fill = progressFill.Get()) {
    // Half of a 6 second video gives 0.5. A length of zero or less shows a full bar instead of
    // dividing by it.
    fill->fillAmount = videoSeconds > 0 ? std::clamp(t / videoSeconds, 0.0f, 1.0f) : 1.0f;
  }
  if (Text* text = countdown.Get()) {
    const float end = kind == Kind::Interstitial ? closeAfterSeconds : videoSeconds;
    // Rounded up, so 3.8 seconds left reads 4 and the text goes blank only when the time is up.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, end - t)));
    text->text = left > 0 ? std::to_string(left) : "";
  }
}

void DemoAdCard::Update() {
  if (m_done) return;
  // Checked before the back key, so a video that reaches its end in the same frame as a back press
  // counts as finished.
  if (kind == Kind::Rewarded && Elapsed() >= videoSeconds) {
    m_done = true;
    if (UiImage* fill = progressFill.Get()) fill->fillAmount = 1;
    Destroy(gameObject());
    // Last: the handler may do anything, this card is already on its way out.
    if (auto done = onFinished) done();
    return;
  }
  Refresh();
  // On a phone the back key goes to the ad, not the game: it closes the card when closing is allowed.
  if (Runtime::Get().Input().back && CanClose()) CloseClicked();
}

void DemoAdCard::CloseClicked() {
  // Also turns away a second click, since m_done makes CanClose false; onClosed is therefore
  // called at most once.
  if (!CanClose()) return;
  m_done = true;
  Destroy(gameObject());
  if (auto closed = onClosed) closed();
}

// ---- Building ----

void SetDemoAdCardFactory(DemoAdCardFactory factory) { Factory() = std::move(factory); }

DemoAdCard* MakeDemoAdCard(DemoAdCard::Kind kind) {
  // A factory may return null for a kind it does not build, and the plain card takes its place.
  DemoAdCard* card = Factory() ? Factory()(kind) : nullptr;
  if (!card) card = MakePlainDemoAdCard(kind);
  // Set here too, so a factory need not do it; Update and Refresh depend on it.
  card->kind = kind;
  Runtime::Get().DontDestroyOnLoad(card->gameObject());
  return card;
}

DemoAdCard* MakePlainDemoAdCard(DemoAdCard::Kind kind) {
  GameObject* root = CreateObject("DemoAdCard");
  root->layer = "UI";
  root->AddComponent<Canvas>()->sortingOrder = kDemoAdSortingOrder;

  // The backdrop takes every touch that misses the card's own buttons.
  GameObject* back = CreateObject("Backdrop", root);
  back->Rect().Stretch();
  back->AddComponent<UiImage>()->color = {0.20f, 0.12f, 0.26f, 0.96f};

  GameObject* label = CreateObject("Label", root);
  PlaceRect(label, {0.5f, 0.5f}, {0, 200}, {900, 300});
  auto* text = label->AddComponent<Text>();
  text->text = kind == DemoAdCard::Kind::Interstitial ? "Ad" : "Ad - video";
  text->fontSize = 160;

  auto* card = root->AddComponent<DemoAdCard>();
  card->kind = kind;

  GameObject* close = CreateObject("ButtonClose", root);
  PlaceRect(close, {1, 1}, {-130, -130}, {180, 180});
  auto* closeImage = close->AddComponent<UiImage>();
  closeImage->color = {0.95f, 0.45f, 0.50f, 1};
  auto* button = close->AddComponent<Button>();
  button->targetGraphic = closeImage;
  // The text must match the name registered in Messages().
  button->AddTarget(root, "CloseClicked");
  card->closeButton = close;

  GameObject* count = CreateObject("Countdown", root);
  // The same place as the close button: on an interstitial the number goes blank when the button
  // appears.
  PlaceRect(count, {1, 1}, {-130, -130}, {180, 180});
  auto* countText = count->AddComponent<Text>();
  countText->fontSize = 90;
  card->countdown = countText;

  if (kind == DemoAdCard::Kind::Rewarded) {
    GameObject* track = CreateObject("ProgressTrack", root);
    PlaceRect(track, {0.5f, 0}, {0, 300}, {800, 60});
    auto* trackImage = track->AddComponent<UiImage>();
    trackImage->color = {1, 1, 1, 0.3f};
    trackImage->raycastTarget = false;
    GameObject* bar = CreateObject("ProgressBar", track);
    bar->Rect().Stretch();
    auto* fill = bar->AddComponent<UiImage>();
    fill->color = {1, 0.6f, 0.8f, 1};
    fill->filled = true;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    card->progressFill = fill;
  }
  return card;
}

}  // namespace engine
