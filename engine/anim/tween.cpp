/*
 * Runs tweens as shared records in one list, timed in whole microseconds. The factory calls add a
 * record through Make and hand back a weak handle; Advance then ages each record, reads its start
 * value once its delay is over, writes eased values and at the end passes it to Finish. Finish
 * queues the completion, and RunCompletions, called after Advance, runs the queue. The dead flag
 * is what ends a tween; the list itself is shortened only at the end of a pass, or by KillAll
 * outside one.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/property.hpp"
#include "engine/log.hpp"

namespace engine {

struct TweenData {
  enum class Kind { Value, Position, Scale, Rotation, Anchored, Property };
  Kind kind = Kind::Value;
  Ref<GameObject> target;
  bool hasTarget = false;
  Ref<GameObject> link;
  bool hasLink = false;
  Vec3 from, to;  ///< Value, Rotation and Property use x
  Ease ease = Ease::Linear;
  int64_t delay = 0, duration = 0, elapsed = 0;  ///< microseconds, as the clock counts
  bool started = false;
  bool dead = false;
  std::string property;
  std::function<void(float)> write;  ///< Value: the caller's; Property: the resolved setter
  std::function<void()> onComplete;

  // The flags tell a Ref that was never set, which must not count, from one whose object has gone:
  // a Value tween has no target and can be orphaned only through its link.
  bool Orphaned() const { return (hasTarget && target.Missing()) || (hasLink && link.Missing()); }
};

namespace {

// Holds the tween's data as well as the call, since Advance has dropped the tween from the live
// list by the time RunCompletions asks whether it is orphaned.
struct Completion {
  std::function<void()> call;
  std::shared_ptr<TweenData> data;
};

struct Tweens {
  std::vector<std::shared_ptr<TweenData>> live;
  std::vector<Completion> completions;
  bool inPass = false;
};

Tweens& State() {
  // Never freed, like the animation system that drives it.
  static Tweens* tweens = new Tweens();
  return *tweens;
}

// Whole microseconds keep the sums in Advance free of float drift; 1/60 s becomes 16667. Negative
// times become 0.
int64_t Micros(float seconds) {
  const int64_t m = std::llround(static_cast<double>(seconds) * 1e6);
  return m > 0 ? m : 0;
}

// The last step lands exactly on the target, whatever the rounding of a + (b - a).
float Towards(float a, float b, float e) { return e == 1 ? b : Lerp(a, b, e); }
Vec3 Towards(Vec3 a, Vec3 b, float e) { return {Towards(a.x, b.x, e), Towards(a.y, b.y, e), Towards(a.z, b.z, e)}; }

// Reads the start value; false when the tween cannot run.
bool Begin(TweenData& d) {
  GameObject* o = d.target.Get();
  switch (d.kind) {
    case TweenData::Kind::Value:
      return static_cast<bool>(d.write);
    case TweenData::Kind::Position:
      d.from = o->transform.position;
      return true;
    case TweenData::Kind::Scale:
      d.from = o->transform.scale;
      return true;
    case TweenData::Kind::Rotation:
      d.from.x = o->transform.rotation;
      return true;
    case TweenData::Kind::Anchored: {
      const Vec2 p = o->Rect().anchoredPosition;
      d.from = {p.x, p.y, 0};
      return true;
    }
    // Resolved here, after the delay, so a component added in the meantime is found. The start
    // value was already set by Tween::Property.
    case TweenData::Kind::Property:
      d.write = ResolveAnimatableProperty(d.property, o);
      if (!d.write) LogWarning("Tween: " + o->Path() + " has no property " + d.property);
      return static_cast<bool>(d.write);
  }
  return false;
}

void Apply(TweenData& d, float e) {
  GameObject* o = d.target.Get();
  switch (d.kind) {
    case TweenData::Kind::Value:
    case TweenData::Kind::Property:
      d.write(Towards(d.from.x, d.to.x, e));
      break;
    case TweenData::Kind::Position:
      o->transform.position = Towards(d.from, d.to, e);
      break;
    case TweenData::Kind::Scale:
      o->transform.scale = Towards(d.from, d.to, e);
      break;
    case TweenData::Kind::Rotation:
      // Plain interpolation without wrapping: from 350 to 10 degrees turns back through 340.
      o->transform.rotation = Towards(d.from.x, d.to.x, e);
      break;
    case TweenData::Kind::Anchored:
      o->Rect().anchoredPosition = {Towards(d.from.x, d.to.x, e), Towards(d.from.y, d.to.y, e)};
      break;
  }
}

// Writes the end value and queues the completion, or runs it at once (a Kill with complete).
void Finish(const std::shared_ptr<TweenData>& data, bool runNow) {
  TweenData& d = *data;
  if (d.dead) return;
  // Set before anything is written or called, so a callback that kills this same tween finds it
  // dead and cannot finish it twice.
  d.dead = true;
  // Only a Kill with complete gets here unstarted, during the delay or before the first step.
  // Begin still has to run, because a Property tween has no setter until then.
  if (!d.started) {
    if (!Begin(d)) return;
    d.started = true;
  }
  Apply(d, 1);
  if (!d.onComplete) return;
  auto done = std::move(d.onComplete);
  d.onComplete = nullptr;
  if (runNow) {
    done();
  } else {
    State().completions.push_back({std::move(done), data});
  }
}

TweenHandle Make(TweenData::Kind kind, GameObject* target, Vec3 to, float seconds, Ease ease) {
  auto d = std::make_shared<TweenData>();
  d->kind = kind;
  if (kind != TweenData::Kind::Value) {
    if (!target || target->IsDestroyed()) return {};
    d->target = target;
    d->hasTarget = true;
  }
  d->to = to;
  d->ease = ease;
  d->duration = Micros(seconds);
  State().live.push_back(d);
  return TweenHandle(d);
}

}  // namespace

// ---- Handles ----

bool TweenHandle::IsActive() const {
  auto d = m_data.lock();
  return d && !d->dead && !d->Orphaned();
}

float TweenHandle::Duration() const {
  auto d = m_data.lock();
  return d ? static_cast<float>(static_cast<double>(d->delay + d->duration) * 1e-6) : 0.0f;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
  if (auto d = m_data.lock(); d && !d->dead) d->onComplete = std::move(done);
  return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  // Ignored once started: Advance subtracts the delay from the elapsed time, so a later change
  // would make the tween jump.
  if (auto d = m_data.lock(); d && !d->started) d->delay = Micros(seconds);
  return *this;
}

TweenHandle& TweenHandle::LinkTo(GameObject* object) {
  if (auto d = m_data.lock(); d && object) {
    d->link = object;
    d->hasLink = true;
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto d = m_data.lock();
  if (!d || d->dead) return;
  if (complete && !d->Orphaned()) {
    Finish(d, true);
  } else {
    d->dead = true;
  }
}

// ---- Making and killing ----

TweenHandle Tween::Move(GameObject* target, Vec3 to, float seconds, Ease ease) {
  return Make(TweenData::Kind::Position, target, to, seconds, ease);
}

TweenHandle Tween::Scale(GameObject* target, Vec3 to, float seconds, Ease ease) {
  return Make(TweenData::Kind::Scale, target, to, seconds, ease);
}

TweenHandle Tween::Rotate(GameObject* target, float toDegrees, float seconds, Ease ease) {
  return Make(TweenData::Kind::Rotation, target, {toDegrees, 0, 0}, seconds, ease);
}

TweenHandle Tween::AnchoredMove(GameObject* target, Vec2 to, float seconds, Ease ease) {
  return Make(TweenData::Kind::Anchored, target, {to.x, to.y, 0}, seconds, ease);
}

TweenHandle Tween::Property(GameObject* target, std::string_view property, float from, float to, float seconds,
                            Ease ease) {
  TweenHandle h = Make(TweenData::Kind::Property, target, {to, 0, 0}, seconds, ease);
  // The handle is empty when Make refused the target. Filling in the start value after Make is in
  // time, as Begin runs no earlier than the next Advance or Kill.
  if (auto d = h.m_data.lock()) {
    d->from = {from, 0, 0};
    d->property = std::string(property);
  }
  return h;
}

TweenHandle Tween::Value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate) {
  TweenHandle h = Make(TweenData::Kind::Value, nullptr, {to, 0, 0}, seconds, ease);
  if (auto d = h.m_data.lock()) {
    d->from = {from, 0, 0};
    d->write = std::move(onUpdate);
  }
  return h;
}

int Tween::KillTweensOf(GameObject* target, bool complete) {
  if (!target) return 0;
  // Copy: a completion run now may start or kill other tweens.
  auto live = State().live;
  int killed = 0;
  for (auto& d : live) {
    // A completion run for an earlier entry may have killed this one, which is then not counted.
    if (d->dead) continue;
    if ((d->hasTarget && d->target.Get() == target) || (d->hasLink && d->link.Get() == target)) {
      TweenHandle(d).Kill(complete);
      ++killed;
    }
  }
  return killed;
}

void Tween::KillAll() {
  Tweens& s = State();
  for (auto& d : s.live) d->dead = true;
  s.completions.clear();
  // During a pass the records are only marked, because Advance still indexes the list up to the
  // size it had at the start; it erases them itself at the end.
  if (!s.inPass) s.live.clear();
}

int Tween::ActiveCount() {
  int n = 0;
  for (const auto& d : State().live) n += (!d->dead && !d->Orphaned()) ? 1 : 0;
  return n;
}

// ---- The animation phase ----

void Tween::Advance(float dt) {
  Tweens& s = State();
  if (s.inPass) return;
  s.inPass = true;
  const int64_t step = Micros(dt);
  // Tweens started by a Value callback during this pass begin with the next one.
  const size_t count = s.live.size();
  for (size_t i = 0; i < count; ++i) {
    // By value: a Value callback may start tweens and so reallocate the list.
    std::shared_ptr<TweenData> data = s.live[i];
    TweenData* d = data.get();
    if (d->dead) continue;
    if (d->Orphaned()) {
      d->dead = true;
      continue;
    }
    // With a delay of 0.1 s, a duration of 0.3 s and steps of 16667, the sixth step reaches
    // 100002, so the tween starts at t = 2; the 24th reaches 400008 and finishes it.
    d->elapsed += step;
    if (d->elapsed < d->delay) continue;
    if (!d->started) {
      if (!Begin(*d)) {
        d->dead = true;
        continue;
      }
      d->started = true;
    }
    const int64_t t = d->elapsed - d->delay;
    // Also catches a duration of 0 on the first step after the delay, so the division below never
    // has a zero divisor.
    if (t >= d->duration) {
      Finish(data, false);
    } else {
      Apply(*d, ApplyEase(d->ease, static_cast<float>(static_cast<double>(t) / static_cast<double>(d->duration))));
    }
  }
  s.live.erase(std::remove_if(s.live.begin(), s.live.end(), [](const auto& d) { return d->dead; }), s.live.end());
  s.inPass = false;
}

void Tween::RunCompletions() {
  // Moved to a local list so that a handler calling KillAll, which clears the queue, does not
  // disturb this loop.
  auto done = std::move(State().completions);
  State().completions.clear();
  for (auto& c : done) {
    // A handler that ran before this one (an animation event) may have destroyed the target.
    if (c.data->Orphaned()) continue;
    c.call();
  }
}

}  // namespace engine
