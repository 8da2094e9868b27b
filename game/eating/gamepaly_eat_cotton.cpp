/*
 * Runs the eating scene as timed sequences around one flag, bEnableEat. Start copies out the
 * pattern's blue and launches SceneStart, which fills the images and launches CreateTexture to
 * build the mask. Unwrap opens the flag, Update closes it on a press and calls BiteAt, and TestEnd
 * reopens it unless the candy is gone. Bites edit the bytes inside texCopy, while pixelBuffer
 * holds a copy from the build or the latest test. The activePixelsCount taken at the build is the
 * yardstick for each test.
 */
#include "game/eating/gamepaly_eat_cotton.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/runtime.hpp"
#include "engine/screen.hpp"
#include "engine/sequence.hpp"
#include "engine/ui/ui_world.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/popups/menu_manager.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/sound_manager.hpp"
#include "game/shell/block_clicks.hpp"
#include "game/shell/level_transition.hpp"

// Static, so that a choice made in one scene is still here when this one loads; ResetStatics drops
// them.
engine::TexturePtr GamepalyEatCotton::BackgroundSprite;
engine::TexturePtr GamepalyEatCotton::CottonBagSprite;
engine::TexturePtr GamepalyEatCotton::BowSprite;
engine::TexturePtr GamepalyEatCotton::StickSprite;

namespace {

/// Shows `sprite` in `image` when there is one; with `hideWhenNone`, the image is shown only then.
void ShowChosen(engine::UiImage* image, const engine::TexturePtr& sprite, bool hideWhenNone) {
  if (!image) return;
  if (sprite) image->sprite = sprite;
  if (hideWhenNone) image->SetEnabled(sprite != nullptr);
}

}  // namespace

void GamepalyEatCotton::ResetStatics() {
  BackgroundSprite.reset();
  CottonBagSprite.reset();
  BowSprite.reset();
  StickSprite.reset();
}

const engine::MessageTable& GamepalyEatCotton::Messages() const {
  static const engine::MessageTable table = engine::MakeMessages<GamepalyEatCotton>({
      {"ButtonTapToEatClicked", &GamepalyEatCotton::ButtonTapToEatClicked},
      {"ButtonReplayClicked", &GamepalyEatCotton::ButtonReplayClicked},
      {"ButtonHomeClicked", &GamepalyEatCotton::ButtonHomeClicked},
  });
  return table;
}

void GamepalyEatCotton::Start() {
  // The pattern's blue, its bottom-left 128 x 128: what every bite reads.
  m_patternBlue.assign(static_cast<size_t>(eating::kBiteSize) * eating::kBiteSize, 255);
  // The buffer starts at 255, which keeps a pixel, so a missing, smaller or differently formatted
  // pattern makes bites that change nothing.
  if (BiteTex && BiteTex->Format() == engine::TextureFormat::RGBA32 && BiteTex->Width() >= eating::kBiteSize &&
      BiteTex->Height() >= eating::kBiteSize) {
    const std::span<const uint8_t> raw = BiteTex->GetRawTextureData();
    for (int r = 0; r < eating::kBiteSize; ++r) {
      for (int c = 0; c < eating::kBiteSize; ++c) {
        m_patternBlue[static_cast<size_t>(r) * eating::kBiteSize + c] =
            raw[(static_cast<size_t>(r) * BiteTex->Width() + c) * 4 + 2];
      }
    }
  }
  StartSequence("SceneStart", SceneStart());
}

engine::Sequence GamepalyEatCotton::SceneStart() {
  BlockClicks::BlockAllFor(1.0f);
  const auto& candy = CaptureCottonStickImg::cottonStickFinished;
  if (engine::RawImage* image = cottonImage.Get()) {
    if (candy) image->texture = candy;
    image->SetEnabled(candy != nullptr);
  }
  // Runs beside this sequence: its waits add up to 0.5 s, inside the 0.8 s below, so the mask is
  // in place before the scene is shown. The candy's texture is set first because CreateTexture
  // reads it from the image.
  StartSequence("CreateTexture", CreateTexture());
  const auto& toys = CaptureCottonStickImg::cottonStickToys;
  if (engine::RawImage* image = toysImage.Get()) {
    if (toys) image->texture = toys;
    image->SetEnabled(toys != nullptr);
  }
  ShowChosen(ImageCottonBag.Get(), CottonBagSprite, true);
  ShowChosen(ImageBow.Get(), BowSprite, true);
  ShowChosen(ImageStick.Get(), StickSprite, false);
  ShowChosen(ImageBackground.Get(), BackgroundSprite, false);
  co_await engine::Wait(0.8f);
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->ShowScene();
}

engine::Sequence GamepalyEatCotton::CreateTexture() {
  m_mask = eating::MaskSizeFor(engine::Screen::Width(), engine::Screen::Height());
  screenScale = m_mask.scale;
  texCopy = engine::Texture2D::Create(m_mask.width, std::max(m_mask.height, 1), engine::TextureFormat::Alpha8);
  // A zero-height mask was raised to one row for the texture, so the height is read back; buffer,
  // texture and later index sums must agree on it.
  m_mask.height = texCopy->Height();
  pixelBuffer.assign(static_cast<size_t>(m_mask.width) * m_mask.height, 0);
  co_await engine::Wait(0.1f);

  engine::RawImage* image = cottonImage.Get();
  // Without a Texture2D to read, the mask stays all zero and activePixelsCount stays 0, which
  // IsEaten takes as eaten after the first tap.
  if (auto* picture = image ? dynamic_cast<engine::Texture2D*>(image->texture.get()) : nullptr) {
    AlphaScale(*picture, m_mask.width, m_mask.height);
    ShowOnlyTheCandysBox();
  }
  co_await engine::Wait(0.2f);

  texCopy->LoadRawTextureData(pixelBuffer);
  texCopy->Apply();
  co_await engine::Wait(0.2f);

  if (engine::RawImage* shown = cottonImage.Get()) {
    if (!shown->material) shown->material = std::make_shared<engine::Material>();
    shown->material->SetTexture(engine::Material::kAlphaTex, texCopy);
  }
}

// Both results are cleared before the format test, so a picture in another format leaves an empty
// mask and a count of 0 instead of old values.
void GamepalyEatCotton::AlphaScale(const engine::Texture2D& tex, int w2, int h2) {
  pixelBuffer.assign(static_cast<size_t>(std::max(w2, 0)) * std::max(h2, 0), 0);
  activePixelsCount = 0;
  if (tex.Format() != engine::TextureFormat::RGBA32) return;
  activePixelsCount +=
      eating::AlphaScale(tex.GetRawTextureData(), tex.Width(), tex.Height(), pixelBuffer, w2, h2, alphaLimit);
}

void GamepalyEatCotton::ShowOnlyTheCandysBox() {
  engine::RawImage* image = cottonImage.Get();
  const int w = m_mask.width, h = m_mask.height;
  if (!image || w <= 0 || h <= 0 || pixelBuffer.size() != static_cast<size_t>(w) * h) return;
  // The box starts inside out, so the first pixel found sets all four sides, and x1 still at -1
  // afterwards means the mask is empty.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = pixelBuffer.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      // Any alpha above 0 counts here, not just alpha above alphaLimit, so faint edges stay inside
      // the box.
      if (!row[x]) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return;
  // A few mask pixels of margin, so the filtered edge is never cut.
  constexpr int kMargin = 3;
  // x1 is the last filled column, hence the + 1 for the far side: columns 100 to 299 of 400 give
  // 97 / 400 = 0.2425 and 303 / 400 = 0.7575.
  const float u0 = static_cast<float>(std::max(x0 - kMargin, 0)) / static_cast<float>(w);
  const float u1 = static_cast<float>(std::min(x1 + 1 + kMargin, w)) / static_cast<float>(w);
  const float f0 = static_cast<float>(std::max(y0 - kMargin, 0)) / static_cast<float>(h);
  const float f1 = static_cast<float>(std::min(y1 + 1 + kMargin, h)) / static_cast<float>(h);
  // The same share of the picture, of the mask (sampled at the same coordinates) and of the
  // screen: the candy stays exactly where it was, and only its box is drawn through the mask.
  engine::RectTransform& rect = image->gameObject()->Rect();
  rect.anchorMin = {u0, f0};
  rect.anchorMax = {u1, f1};
  rect.size = {0, 0};
  rect.anchoredPosition = {0, 0};
  // Vertical picture coordinates run opposite to the anchors, so the two ends swap: 0.1 to 0.6
  // from the bottom becomes 0.4 to 0.9.
  image->uvMin = {u0, 1 - f1};
  image->uvMax = {u1, 1 - f0};
}

std::span<const uint8_t> GamepalyEatCotton::Mask() const {
  return texCopy ? texCopy->GetRawTextureData() : std::span<const uint8_t>();
}

void GamepalyEatCotton::Update() {
  if (!bEnableEat) return;
  const engine::FrameInput& input = engine::Runtime::Get().Input();
  if (!input.pointerDown) return;
  // Closed before the bite, so a second press can't bite until TestEnd has judged this one.
  bEnableEat = false;
  // Where the press began this frame, not where the pointer went afterwards.
  engine::Vec2 at = input.pointer;
  for (const engine::InputEvent& e : input.events) {
    if (e.type == engine::InputType::PointerDown) {
      at = e.position;
      break;
    }
  }
  BiteAt(at);
}

void GamepalyEatCotton::BiteAt(engine::Vec2 screenPoint) {
  bEnableEat = false;
  // Using floor rather than a plain cast sends a point just left of the screen to -1, not 0. On a
  // screen 1080 wide, x = 550 lands on mask column 203.
  const int px = static_cast<int>(std::floor(screenPoint.x * screenScale));
  const int py = static_cast<int>(std::floor(screenPoint.y * screenScale));
  if (texCopy && m_mask.height > 0) {
    const std::span<uint8_t> mask = texCopy->RawTextureDataForWriting();
    // The same clipping Bite does, so the sums before and after cover exactly the bytes it may
    // change; a bite where the mask is already empty leaves them equal and causes no upload and no
    // crumbs.
    const eating::BiteBlock block = eating::ClipBite(px, py, m_mask.width, m_mask.height);
    auto blockSum = [&] {
      uint64_t sum = 0;
      for (int r = 0; r < block.height; ++r) {
        const uint8_t* row = mask.data() + static_cast<size_t>(block.y0 + r) * m_mask.width + block.x0;
        sum = std::accumulate(row, row + block.width, sum);
      }
      return sum;
    };
    const uint64_t before = blockSum();
    eating::Bite(mask, m_mask.width, m_mask.height, m_patternBlue, px, py);
    if (blockSum() != before) {
      texCopy->Apply();
      EmitCrumbs(screenPoint, px, py);
    }
  }
  // Started even when the bite hit nothing, because TestEnd is what sets bEnableEat again.
  StartSequence("TestEnd", TestEnd());
}

void GamepalyEatCotton::EmitCrumbs(engine::Vec2 screenPoint, int px, int py) {
  engine::ParticleSystem* ps = crumbs.Get();
  if (!ps) return;
  // The candy's own colours around the bite, read from the captured picture.
  ps->colors.clear();
  const auto& candy = CaptureCottonStickImg::cottonStickFinished;
  if (candy && screenScale > 0) {
    // A picture 1080 wide gives 2.7 picture pixels per mask pixel. The grid below has 5 x 5
    // points, 20 mask pixels apart, and stops at 12 colours.
    const float toPicture = static_cast<float>(candy->Width()) / (static_cast<float>(m_mask.width));
    for (int dy = -40; dy <= 40 && ps->colors.size() < 12; dy += 20) {
      for (int dx = -40; dx <= 40 && ps->colors.size() < 12; dx += 20) {
        const int x = static_cast<int>(static_cast<float>(px + dx) * toPicture);
        const int y = static_cast<int>(static_cast<float>(py + dy) * toPicture);
        if (x < 0 || y < 0 || x >= candy->Width() || y >= candy->Height()) continue;
        engine::Color c = candy->GetPixel(x, y);
        if (c.a < 0.5f) continue;
        c.a = 1;
        ps->colors.push_back(c);
      }
    }
  }
  // When no sample hits the candy, RandomFromList still needs one colour to pick.
  if (ps->colors.empty()) ps->colors.push_back({1, 0.8f, 0.9f, 1});
  ps->colorMode = engine::ParticleSystem::ColorMode::RandomFromList;
  engine::SetUiScreenPosition(ps->gameObject(), screenPoint);
  ps->Emit(9);
}

engine::Sequence GamepalyEatCotton::TestEnd() {
  if (SoundManager* s = SoundManager::Instance()) {
    if (engine::AudioSource* bite = s->Bite.Get(); bite && !biteSounds.empty()) {
      bite->clip = biteSounds[m_nextBiteSound++ % biteSounds.size()];
    }
    s->StopAndPlay_Sound(s->Bite);
  }
  co_await engine::Wait(0.3f);
  const std::span<const uint8_t> mask = Mask();
  pixelBuffer.assign(mask.begin(), mask.end());
  // Counted with the same alphaLimit as activePixelsCount, without which the share left would mean
  // nothing.
  const int count = eating::CountAbove(pixelBuffer, alphaLimit);
  if (eating::IsEaten(activePixelsCount, count)) {
    m_finished = true;
    if (SoundManager* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->EatingCompleted);
    if (MenuManager* menus = menuManager.Get()) menus->ShowPopUpMenu(EndMenu.Get());
  } else {
    bEnableEat = true;
  }
}

void GamepalyEatCotton::ButtonTapToEatClicked() {
  SoundManager::PlayClick();
  // Longer than the 1.4 s Unwrap waits in all, so clicks stay blocked until the candy can be
  // bitten.
  BlockClicks::BlockAllFor(2.0f);
  StartSequence("Unwrap", Unwrap());
}

engine::Sequence GamepalyEatCotton::Unwrap() {
  co_await engine::Wait(0.4f);
  if (engine::GameObject* button = ButtonTapToEat.Get()) button->SetActive(false);
  if (engine::Animator* wrap = animCottonWrapping.Get()) {
    wrap->SetEnabled(true);
    wrap->Play("unwrap");
  }
  co_await engine::Wait(1.0f);
  if (engine::Animator* wrap = animCottonWrapping.Get()) {
    wrap->SetEnabled(false);
    wrap->gameObject()->SetActive(false);
  }
  bEnableEat = true;
}

void GamepalyEatCotton::ButtonReplayClicked() {
  SoundManager::PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("Gameplay2");
  BlockClicks::BlockAllFor(1.0f);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowVorta();
}

// Works like ButtonReplayClicked with another target scene; without a LevelTransition no load is
// requested, though the click block and the ads call still run.
void GamepalyEatCotton::ButtonHomeClicked() {
  SoundManager::PlayClick();
  if (LevelTransition* t = LevelTransition::Instance.Get()) t->HideSceneAndLoadNext("HomeScene");
  BlockClicks::BlockAllFor(1.0f);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowVorta();
}
