/*
 * Keeps a sliding window of card pictures around the focused candy. Plan turns the focus into an
 * ordered job list, the threads in Work take jobs and hand back decoded images, and Update
 * collects those on the main thread, shows or drops them, releases what is too far away and plans
 * again. The two sides meet only in Shared; the slots, cards and engine objects are touched by the
 * main thread alone. Setup must come first: until it has made Shared, Update, Plan and Stop return
 * at once.
 */
#include "game/shelf/candy_pictures.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/runtime.hpp"

// The mutex guards jobs, done and stop. load and sides are written before the threads start and
// only read afterwards, so workers use them without the lock.
struct CandyPictures::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<Job> jobs;  ///< most wanted first; the workers take from the front
  std::vector<Done> done;
  bool stop = false;
  Loader load;
  int sides[2] = {0, 0};
};

CandyPictures::~CandyPictures() { Stop(); }

void CandyPictures::OnDestroy() { Stop(); }

// Can be called repeatedly: OnDestroy and then the destructor both come here, and the second call
// finds no Shared. The joins need the mutex released, since a worker must take it again to hand
// over its result and see stop.
void CandyPictures::Stop() {
  if (!m_shared) return;
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->jobs.clear();
  }
  m_shared->wake.notify_all();
  for (std::thread& t : m_workers) t.join();  // a worker finishes the picture it is reading
  m_workers.clear();
  m_shared.reset();
}

void CandyPictures::Setup(Loader load, Focus focus, std::vector<Card> cards, int smallSide, int largeSide,
                          float holeAspect) {
  // The old workers must be gone before the slots are replaced; their unclaimed results go with
  // the old Shared, so an old index never reaches a new slot.
  Stop();
  m_load = std::move(load);
  m_focus = std::move(focus);
  m_cards = std::move(cards);
  m_slots.assign(m_cards.size(), Slot{});
  m_smallSide = std::max(1, smallSide);
  m_largeSide = std::max(m_smallSide, largeSide);
  m_holeAspect = holeAspect > 0 ? holeAspect : 1;
  m_waitingResults = 0;
  // Leaving here keeps m_shared null, so wherever it is set there is at least one slot and
  // clamping to n - 1 is valid.
  if (m_cards.empty() || !m_load) return;
  m_shared = std::make_shared<Shared>();
  m_shared->load = m_load;
  m_shared->sides[kSmall] = m_smallSide;
  m_shared->sides[kLarge] = m_largeSide;
  for (int i = 0; i < kWorkers; ++i) m_workers.emplace_back(Work, m_shared);
  Plan(m_focus ? m_focus() : 0);
}

void CandyPictures::Work(std::shared_ptr<Shared> shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    // The condition is tested before sleeping, so jobs queued before this thread got here are not
    // missed, and a spurious wake-up goes back to waiting.
    shared->wake.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
    if (shared->stop) return;
    const Job job = shared->jobs.front();
    shared->jobs.erase(shared->jobs.begin());
    // Reading happens unlocked, so both workers can load at once and the main thread's Plan and
    // Update do not wait for a file.
    lock.unlock();
    std::optional<engine::Image> image;
    // An exception leaving a thread's function would end the whole program.
    try {
      image = shared->load(job.index, shared->sides[job.tier]);
    } catch (...) {
      image.reset();  // a picture that cannot be read is only that: the shelf goes on
    }
    // An empty image counts as unreadable, which also keeps Show from dividing by a zero height.
    if (image && image->Empty()) image.reset();
    lock.lock();
    shared->done.push_back({job.index, job.tier, std::move(image)});
  }
}

namespace {

/// The candies the focus wants, in the order they are wanted: the focused one small then large,
/// then outwards, one step at a time, the small pictures of a step before its large ones.
template <class Want>
void ForEachWanted(int focus, int count, Want want) {
  // With focus 5 of 10 candies the order is 5 small, 5 large, 4 and 6 small, 4 and 6 large, 3 and
  // 7 small, 2 and 8 small. Indices past either end are skipped, so an out-of-range focus is
  // harmless.
  for (int d = 0; d <= CandyPictures::kSmallReach; ++d) {
    const int sides[2] = {focus - d, focus + d};
    for (int tier = 0; tier < 2; ++tier) {
      if (tier == 1 && d > CandyPictures::kLargeReach) break;
      for (int k = 0; k < (d == 0 ? 1 : 2); ++k) {
        const int i = sides[k];
        if (i >= 0 && i < count) want(i, tier);
      }
    }
  }
}

}  // namespace

// Rebuilds the queue from scratch, so a moved focus reorders it at once. Jobs already taken by a
// worker, or finished but not collected, keep their busy flag and are not queued twice.
void CandyPictures::Plan(int focus) {
  if (!m_shared) return;
  const int n = static_cast<int>(m_slots.size());
  bool any = false;
  {
    std::lock_guard lock(m_shared->mutex);
    // What was asked for and not taken yet is asked again only if the focus still wants it.
    for (const Job& j : m_shared->jobs) m_slots[static_cast<size_t>(j.index)].busy[j.tier] = false;
    m_shared->jobs.clear();
    ForEachWanted(focus, n, [&](int i, int tier) {
      Slot& s = m_slots[static_cast<size_t>(i)];
      // A large picture also satisfies the small tier, so nothing smaller is fetched after it.
      const bool have = tier == kSmall ? s.shown != Shown::None : s.shown == Shown::Large;
      if (s.failed || have || s.busy[tier]) return;
      s.busy[tier] = true;
      m_shared->jobs.push_back({i, static_cast<Tier>(tier)});
      any = true;
    });
  }
  if (any) m_shared->wake.notify_all();
}

void CandyPictures::Update() {
  if (!m_shared) return;
  const int n = static_cast<int>(m_slots.size());
  const int focus = std::clamp(m_focus ? m_focus() : 0, 0, n - 1);

  // Pictures that arrived, a few a frame.
  std::vector<Done> arrived;
  {
    std::lock_guard lock(m_shared->mutex);
    const size_t take = std::min(m_shared->done.size(), static_cast<size_t>(kUploadsPerFrame));
    std::move(m_shared->done.begin(), m_shared->done.begin() + static_cast<std::ptrdiff_t>(take), std::back_inserter(arrived));
    m_shared->done.erase(m_shared->done.begin(), m_shared->done.begin() + static_cast<std::ptrdiff_t>(take));
    m_waitingResults = static_cast<int>(m_shared->done.size());
  }
  for (Done& d : arrived) {
    Slot& s = m_slots[static_cast<size_t>(d.index)];
    // Cleared before any of the skips below, so Plan can ask again for a picture dropped here if
    // the focus returns.
    s.busy[d.tier] = false;
    if (!d.image) {
      s.failed = true;  // missing, damaged or foreign: its placeholder stays
      continue;
    }
    // Requests reach 3 cards but pictures are kept up to 5 away, so small moves back and forth do
    // not release and reload them.
    if (std::abs(d.index - focus) > kKeepReach) continue;      // the child has moved on
    if (d.tier == kSmall && s.shown == Shown::Large) continue;  // the large one came first
    Show(d.index, d.tier, std::move(*d.image));
  }

  for (int i = 0; i < n; ++i) {
    const bool near = std::abs(i - focus) <= kKeepReach;
    if (!near && m_slots[static_cast<size_t>(i)].texture) Release(i);
    if (engine::GameObject* face = m_cards[static_cast<size_t>(i)].face.Get(); face && face->ActiveSelf() != near) {
      face->SetActive(near);
    }
  }
  // Comes last, so it sees the slots as this frame's arrivals and releases left them.
  Plan(focus);
}

void CandyPictures::Show(int index, Tier tier, engine::Image image) {
  Slot& s = m_slots[static_cast<size_t>(index)];
  const Card& card = m_cards[static_cast<size_t>(index)];
  engine::RawImage* picture = card.picture.Get();
  if (!picture) return;
  const float aspect = static_cast<float>(image.width) / static_cast<float>(image.height);
  engine::TexturePtr texture;
  if (engine::Renderer* renderer = engine::Runtime::Get().GetRenderer()) {
    // Should the device lose it, the picture is read again (once, on the main thread).
    auto again = [load = m_load, index, side = Side(tier)] {
      std::optional<engine::Image> i = load(index, side);
      return i ? std::move(*i) : engine::Image{};
    };
    texture = renderer->CreateRestorableTexture(image, again);
  }
  // Fill the hole, cutting what sticks out evenly on both sides.
  if (aspect > m_holeAspect) {
    // Picture aspect 2 in a hole of aspect 1 gives cut 0.25, so u runs from 0.25 to 0.75 and the
    // full height is shown.
    const float cut = (1 - m_holeAspect / aspect) * 0.5f;
    picture->uvMin = {cut, 0};
    picture->uvMax = {1 - cut, 1};
  } else {
    const float cut = (1 - aspect / m_holeAspect) * 0.5f;
    picture->uvMin = {0, cut};
    picture->uvMax = {1, 1 - cut};
  }
  picture->texture = texture;
  s.texture = std::move(texture);
  s.bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  s.shown = tier == kLarge ? Shown::Large : Shown::Small;
  picture->gameObject()->SetActive(true);
  if (engine::GameObject* p = card.placeholder.Get()) p->SetActive(false);
}

// Drops both references to the texture, the slot's and the card's. busy and failed are left alone:
// a job may still be running, and an unreadable picture is not tried again.
void CandyPictures::Release(int index) {
  Slot& s = m_slots[static_cast<size_t>(index)];
  const Card& card = m_cards[static_cast<size_t>(index)];
  s.texture.reset();
  s.bytes = 0;
  s.shown = Shown::None;
  if (engine::RawImage* picture = card.picture.Get()) {
    picture->texture.reset();
    picture->gameObject()->SetActive(false);
  }
  if (engine::GameObject* p = card.placeholder.Get()) p->SetActive(true);
}

CandyPictures::Shown CandyPictures::ShownAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_slots.size())) return Shown::None;
  return m_slots[static_cast<size_t>(index)].shown;
}

bool CandyPictures::Unreadable(int index) const {
  return index >= 0 && index < static_cast<int>(m_slots.size()) && m_slots[static_cast<size_t>(index)].failed;
}

// Walks the same wanted list as Plan. A failed candy counts as settled, since no picture will come
// for it.
bool CandyPictures::Settled() const {
  if (!m_shared) return true;
  const int n = static_cast<int>(m_slots.size());
  const int focus = std::clamp(m_focus ? m_focus() : 0, 0, n - 1);
  bool settled = m_waitingResults == 0;
  ForEachWanted(focus, n, [&](int i, int tier) {
    const Slot& s = m_slots[static_cast<size_t>(i)];
    const bool have = tier == kSmall ? s.shown != Shown::None : s.shown == Shown::Large;
    if (!have && !s.failed) settled = false;
  });
  return settled;
}

int CandyPictures::TexturesHeld() const {
  return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.texture != nullptr; }));
}

size_t CandyPictures::TextureBytes() const {
  size_t bytes = 0;
  for (const Slot& s : m_slots) bytes += s.texture ? s.bytes : 0;
  return bytes;
}
