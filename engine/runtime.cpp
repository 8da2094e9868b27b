/*
 * A single Runtime owns the object trees and drives them frame by frame. Step takes queued input
 * through systems, starts, updates, scheduled calls, fixed physics steps, animation and rendering,
 * and ends with destroys and scene loads. Destroy only marks and LoadScene only records a name, so
 * code running in a frame keeps valid pointers until FlushDestroys and DoLoadScene act at its end.
 * Objects are owned by their parent or by one of two root lists, whereas m_components holds plain
 * pointers that must be dropped before their components are freed. Flags on each component keep
 * Awake, OnEnable, Start and their counterparts from running twice.
 */
#include "engine/runtime.hpp"

#include <algorithm>

#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"

namespace engine {

Runtime& Runtime::Get() {
  // Never destroyed: scripts freed at exit would otherwise call into a runtime that is itself
  // half destroyed. The programs Reset() it before they end.
  static Runtime* runtime = new Runtime();
  return *runtime;
}

Runtime::Runtime() = default;

// ---- Time ----

namespace Time {
float Delta() { return static_cast<float>(Runtime::Get().DeltaMicros()) * 1e-6f; }
// A double, because after an hour a float could only move in steps of about 0.24 ms.
double Now() { return static_cast<double>(Runtime::Get().TimeMicros()) * 1e-6; }
int64_t NowMicros() { return Runtime::Get().TimeMicros(); }
int64_t FrameCount() { return Runtime::Get().FrameCount(); }
}  // namespace Time

// ---- Reset ----

void Runtime::Reset() {
  m_pendingLoad.clear();
  m_pendingAsyncLoad.clear();
  m_asyncDone.clear();
  // Both lists go through the normal destroy path, so OnDisable and OnDestroy still run while the
  // scheduler and component list are intact. Destroy only marks, which is why looping over the
  // lists here is fine.
  for (auto& root : m_sceneRoots) Destroy(root.get());
  for (auto& root : m_persistentRoots) Destroy(root.get());
  FlushDestroys();
  m_sceneRoots.clear();
  m_persistentRoots.clear();
  m_components.clear();
  m_pendingAwake.clear();
  m_startQueue.clear();
  m_scheduler.Reset();
  m_sceneLoaded.clear();
  m_inputQueue.clear();
  m_input = {};
  m_activeScene.clear();
  m_building = false;
  m_phase = Phase::Idle;
  m_timeMicros = 0;
  m_deltaMicros = 0;
  m_frame = 0;
  m_physicsMicros = 0;
  Random::Restart();
  // Systems, hooks and registered scenes survive a reset. They are called last, when the objects
  // are gone and the clock is back at zero.
  for (System* s : m_systems) s->OnReset();
  for (auto& hook : m_resetHooks) hook();
}

void Runtime::AddResetHook(std::function<void()> hook) { m_resetHooks.push_back(std::move(hook)); }

// ---- The frame ----

void Runtime::Step(int64_t deltaMicros) {
  // Time never runs backwards; a negative step still counts as a frame.
  if (deltaMicros < 0) deltaMicros = 0;
  ++m_frame;
  m_deltaMicros = deltaMicros;
  m_timeMicros += deltaMicros;
  m_scheduler.BeginFrame(m_frame, m_timeMicros);

  // 1. Input.
  m_phase = Phase::Input;
  {
    // Only the pointer position and whether it is held carry over. The down, up and back flags
    // last one frame.
    Vec2 lastPointer = m_input.pointer;
    bool held = m_input.pointerHeld;
    m_input = {};
    m_input.events = std::move(m_inputQueue);
    // A moved-from vector has no promised content, so it is emptied explicitly. Events queued from
    // now on belong to the next frame.
    m_inputQueue.clear();
    for (const InputEvent& e : m_input.events) {
      switch (e.type) {
        case InputType::PointerDown:
          held = true;
          m_input.pointerDown = true;
          lastPointer = e.position;
          break;
        case InputType::PointerMove:
          lastPointer = e.position;
          break;
        // A tap that begins and ends within one frame sets both pointerDown and pointerUp and
        // leaves pointerHeld false.
        case InputType::PointerUp:
          held = false;
          m_input.pointerUp = true;
          lastPointer = e.position;
          break;
        case InputType::Back:
          m_input.back = true;
          break;
        case InputType::Pause:
          NotifyPause(true);
          break;
        case InputType::Resume:
          NotifyPause(false);
          break;
        case InputType::Quit:
          NotifyQuit();
          break;
      }
    }
    m_input.pointer = lastPointer;
    m_input.pointerHeld = held;
  }

  // 2. Event system.
  m_phase = Phase::Events;
  // Looping over a copy lets a system add or remove systems. One removed midway is still called in
  // this pass, so it must outlive it.
  for (System* s : std::vector<System*>(m_systems)) s->DispatchInput(m_input);

  // 3. Start, then Update.
  m_phase = Phase::Update;
  // Starts come first, so a component gets its Start before its first Update, often in the same
  // frame.
  RunStarts();
  RunUpdates();

  // 4. Sequences and delayed calls.
  m_phase = Phase::Sequences;
  m_scheduler.RunDue();

  // 5. Physics in fixed steps of 1/60 s (kept in units of 1/60 µs so no time is lost).
  m_phase = Phase::Physics;
  m_physicsMicros += deltaMicros * 60;
  // A step is due once less than 1 µs of it is missing: whole-µs frames of 1/60 s (16666, 16667,
  // 16667) fall short by a fraction of a µs, which would otherwise give 0, 1, 2 steps a frame.
  while (m_physicsMicros > 1000000 - 60) {
    // The remainder may dip below zero: 16666 µs is 999960 units, which runs a step and leaves
    // -40. Two frames of 16667 then bring it to -20 and 0. A 50 ms frame runs three steps.
    m_physicsMicros -= 1000000;
    for (System* s : std::vector<System*>(m_systems)) s->FixedStep(1.0f / 60.0f);
  }

  // 6. Animation.
  m_phase = Phase::Animate;
  // Animation follows the real length of the frame, unlike the fixed physics steps.
  const float dt = static_cast<float>(deltaMicros) * 1e-6f;
  for (System* s : std::vector<System*>(m_systems)) s->Animate(dt);

  // 7. Rendering.
  m_phase = Phase::Render;
  for (System* s : std::vector<System*>(m_systems)) s->Render();

  // 8. End of frame.
  m_phase = Phase::EndOfFrame;
  m_scheduler.RunEndOfFrame();

  // 9. Destroys and scene loads.
  m_phase = Phase::Flush;
  FlushDestroys();
  // A due async load first: a load requested in its scene's Awake (a relay scene) then follows at
  // once, and so does one requested in this frame (the last request wins).
  std::vector<std::function<void()>> done;
  // A request made during frame 10 is carried out at the end of frame 11, never in the frame that
  // made it.
  if (!m_pendingAsyncLoad.empty() && m_frame > m_asyncFrame) {
    std::string name = std::move(m_pendingAsyncLoad);
    m_pendingAsyncLoad.clear();
    // Moved aside before loading, so requests made by the new scene collect in a fresh list.
    done = std::move(m_asyncDone);
    m_asyncDone.clear();
    DoLoadScene(name);
  }
  int chain = 0;
  // The limit keeps scenes that load each other from hanging the frame. Whatever is still pending
  // continues at the end of the next one.
  while (!m_pendingLoad.empty() && chain++ < 16) {
    std::string name = std::move(m_pendingLoad);
    m_pendingLoad.clear();
    DoLoadScene(name);
  }
  // Run after the chain, so callbacks see the scene that finally stayed.
  for (auto& d : done) {
    if (d) d();
  }
  m_phase = Phase::Idle;
}

void Runtime::RunStarts() {
  // Starts queued while this loop runs (objects made in a Start) wait for the next frame.
  auto queue = std::move(m_startQueue);
  m_startQueue.clear();
  for (auto& ref : queue) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared before the checks below, so a component skipped as inactive can be queued again
    // later.
    c->m_startQueued = false;
    if (c->m_started) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled
    // Set before the call, so a Start that disables and re-enables its own component doesn't queue
    // it again.
    c->m_started = true;
    c->Start();
  }
}

void Runtime::RunUpdates() {
  // The count is fixed up front, so components added by an Update wait for the next frame. An
  // index is used because adding one may reallocate the vector. Destroyed ones stay in place until
  // FlushDestroys and are skipped by their flags.
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (!c->m_started || !c->m_enabled || c->m_destroyed || !c->m_owner->ActiveInHierarchy()) continue;
    c->Update();
  }
}

// ---- Systems ----

void Runtime::AddSystem(System* system) {
  // Adding a system twice has no effect. Systems are called in the order they were added.
  if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
}

void Runtime::RemoveSystem(System* system) {
  m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

// ---- Objects ----

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = owned.get();
  if (parent) {
    // A child takes over the persistent and active state of its parent, so a subtree agrees from
    // the start.
    raw->m_parent = parent;
    raw->m_persistent = parent->m_persistent;
    raw->m_activeInHierarchy = parent->ActiveInHierarchy();
    parent->m_children.push_back(std::move(owned));
  } else {
    // Without a parent the object belongs to the scene and goes with it, unless DontDestroyOnLoad
    // moves it.
    m_sceneRoots.push_back(std::move(owned));
  }
  return raw;
}

void Runtime::AddRoot(std::unique_ptr<GameObject> object) {
  // The flag picks the list, so a persistent object that becomes a root still survives scene
  // loads.
  if (object->m_persistent) {
    m_persistentRoots.push_back(std::move(object));
  } else {
    m_sceneRoots.push_back(std::move(object));
  }
}

std::unique_ptr<GameObject> Runtime::TakeRoot(GameObject* object) {
  for (auto* roots : {&m_sceneRoots, &m_persistentRoots}) {
    auto it = std::find_if(roots->begin(), roots->end(), [&](auto& r) { return r.get() == object; });
    if (it != roots->end()) {
      // Ownership is moved out before the erase, which would otherwise free the object. Anything
      // that isn't a root gives null.
      auto owned = std::move(*it);
      roots->erase(it);
      return owned;
    }
  }
  return nullptr;
}

// Only marks: the object stays in memory until FlushDestroys. Repeated calls do nothing, nor does
// a call for something below an object already marked. Only the top is queued, since
// CallOnDestroyTree walks the rest.
void Runtime::Destroy(GameObject* object) {
  if (!object || object->m_destroyed) return;
  // Mark the whole subtree now: lookups, updates and hit tests skip it from here on.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->m_destroyed = true;
    for (const auto& child : o->m_children) stack.push_back(child.get());
  }
  m_destroyObjects.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->m_destroyed) return;
  component->m_destroyed = true;
  m_destroyComponents.push_back(component);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree is kept, even when the call names a child, because only roots can move between
  // the lists.
  GameObject* root = object->Root();
  if (root->m_persistent) return;
  auto owned = TakeRoot(root);
  if (!owned) return;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Set on every descendant, since CreateObject copies the flag from the parent and AddRoot
    // chooses the list by it.
    o->m_persistent = true;
    for (const auto& child : o->m_children) stack.push_back(child.get());
  }
  m_persistentRoots.push_back(std::move(owned));
}

void Runtime::CallOnDestroyTree(GameObject* object) {
  // OnDisable where OnEnable ran, then OnDestroy where Awake ran, parents first.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Handles instead of plain pointers, each looked up again before use, because the handlers
    // called below may change the component list.
    std::vector<Ref<Component>> comps;
    for (const auto& c : o->m_components) comps.emplace_back(c.get());
    // Two passes: every component of the object gets its OnDisable before any of them gets
    // OnDestroy.
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      c->m_destroyed = true;
      if (c->m_onEnableCalled) {
        // Cleared before the call, so a handler that leads back here can't trigger OnDisable
        // twice.
        c->m_onEnableCalled = false;
        c->OnDisable();
      }
    }
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      if (auto* s = dynamic_cast<Script*>(c)) {
        // Sequences and delayed calls end before the script is freed, as they would otherwise run
        // on a dead object.
        s->StopAllSequences();
        m_scheduler.CancelAllInvokes(s);
      }
      if (c->m_awoken) {
        c->m_awoken = false;
        c->OnDestroy();
      }
    }
    // Pushed in reverse so the first child is handled first. The list is read after the handlers,
    // so children they added are included.
    for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(it->get());
  }
}

void Runtime::FlushDestroys() {
  if (m_destroyObjects.empty() && m_destroyComponents.empty()) return;
  // OnDestroy handlers may destroy more: run until nothing new is marked.
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  size_t doneObjects = 0, doneComponents = 0;
  // Handlers may append to both lists, so progress is kept in counters; iterators wouldn't survive
  // the growth. An OnDestroy that destroys another object gets that one handled in a further
  // round.
  while (doneObjects < m_destroyObjects.size() || doneComponents < m_destroyComponents.size()) {
    for (; doneObjects < m_destroyObjects.size(); ++doneObjects) {
      GameObject* o = m_destroyObjects[doneObjects];
      CallOnDestroyTree(o);
      objects.push_back(o);
    }
    for (; doneComponents < m_destroyComponents.size(); ++doneComponents) {
      Component* c = m_destroyComponents[doneComponents];
      // If the owner was destroyed in the same flush, the tree walk has already cleared these
      // flags and nothing runs twice.
      if (c->m_onEnableCalled) {
        c->m_onEnableCalled = false;
        c->OnDisable();
      }
      if (auto* s = dynamic_cast<Script*>(c)) {
        s->StopAllSequences();
        m_scheduler.CancelAllInvokes(s);
      }
      if (c->m_awoken) {
        c->m_awoken = false;
        c->OnDestroy();
      }
      components.push_back(c);
    }
  }
  // Cleared only now: during the loops the lists had to keep everything, as the counters index
  // into them.
  m_destroyObjects.clear();
  m_destroyComponents.clear();

  // Drop every marked component from the update list in one pass, then free.
  m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                    [](Component* c) { return c->m_destroyed || c->m_owner->m_destroyed; }),
                     m_components.end());
  for (Component* c : components) {
    GameObject* owner = c->m_owner;
    if (owner->m_destroyed) continue;  // freed with its object below
    auto& list = owner->m_components;
    // Erasing the owning pointer frees the component.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
  }
  // An object inside a subtree destroyed in the same flush goes with that subtree. Decided before
  // anything is freed: an object made or moved below a destroyed one comes after it in the list.
  std::vector<GameObject*> tops;
  for (GameObject* o : objects) {
    bool ancestorFreed = false;
    for (GameObject* p = o->m_parent; p; p = p->m_parent) {
      if (std::find(objects.begin(), objects.end(), p) != objects.end()) ancestorFreed = true;
    }
    if (!ancestorFreed) tops.push_back(o);
  }
  for (GameObject* o : tops) {
    // Either way the owning pointer goes away and the whole subtree with it. A child is owned by
    // its parent, a root by one of the root lists.
    if (o->m_parent) {
      auto& siblings = o->m_parent->m_children;
      siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == o; }),
                     siblings.end());
    } else {
      auto owned = TakeRoot(o);
      owned.reset();
    }
  }
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
  auto rootsOf = [&](auto&& fn) -> GameObject* {
    for (const auto* list : {&m_sceneRoots, &m_persistentRoots}) {
      for (const auto& r : *list) {
        if (GameObject* g = fn(r.get())) return g;
      }
    }
    return nullptr;
  };
  // "A/B/C" looks for a root named A and asks it for "B/C". Several roots may share the name: the
  // search goes on until one has an active match.
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    return rootsOf([&](GameObject* root) -> GameObject* {
      if (!root->ActiveInHierarchy() || root->Name() != rootName) return nullptr;
      GameObject* g = root->Find(rest);
      return g && g->ActiveInHierarchy() ? g : nullptr;
    });
  }
  std::vector<GameObject*> stack;
  return rootsOf([&](GameObject* root) -> GameObject* {
    // Depth first, parents before children. An inactive object hides everything below it.
    stack.assign(1, root);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->ActiveInHierarchy()) continue;
      if (o->Name() == nameOrPath) return o;
      for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
  });
}

// Scene roots come first, then persistent ones. Inactive and marked objects are included, and the
// pointers don't own anything.
std::vector<GameObject*> Runtime::Roots() const {
  std::vector<GameObject*> roots;
  roots.reserve(m_sceneRoots.size() + m_persistentRoots.size());
  for (const auto& r : m_sceneRoots) roots.push_back(r.get());
  for (const auto& r : m_persistentRoots) roots.push_back(r.get());
  return roots;
}

// ---- Lifecycle ----

void Runtime::OnComponentAttached(Component* component) {
  // Listed even on an inactive object; RunUpdates passes over it until it has started.
  m_components.push_back(component);
  // While a scene is being built, waking is put off until all of it exists, so an Awake can find
  // objects created after its own.
  if (m_building) {
    m_pendingAwake.push_back(component);
    return;
  }
  if (component->m_owner->ActiveInHierarchy()) AwakeAndEnable(component);
}

// Brings a component as far as its state allows, and can be called repeatedly. A disabled
// component on an active object gets Awake but no OnEnable. Start is queued only after the first
// OnEnable.
void Runtime::AwakeAndEnable(Component* c) {
  Ref<Component> ref(c);
  if (!c->m_awoken) {
    c->m_awoken = true;
    c->Awake();
    // Awake may have destroyed the component, so nothing more is touched without checking.
    if (!ref || c->m_destroyed) return;
  }
  if (c->m_enabled && !c->m_onEnableCalled && c->m_owner->ActiveInHierarchy()) {
    c->m_onEnableCalled = true;
    c->OnEnable();
    if (!ref || c->m_destroyed) return;
    // Disabling and enabling again before the next RunStarts must not queue a second Start.
    if (!c->m_started && !c->m_startQueued) {
      c->m_startQueued = true;
      m_startQueue.emplace_back(c);
    }
  }
}

void Runtime::OnObjectActivated(GameObject* object) {
  if (m_building) return;  // the load wakes the whole scene when the builder is done
  std::vector<Ref<Component>> comps;
  for (const auto& c : object->m_components) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    // Activity is checked for each component, because one Awake may deactivate the object. Only
    // this object's own components are handled, not its children's.
    if (Component* c = ref.Get(); c && !c->m_destroyed && object->ActiveInHierarchy()) AwakeAndEnable(c);
  }
}

void Runtime::OnObjectDeactivated(GameObject* object) {
  std::vector<Ref<Component>> comps;
  for (const auto& c : object->m_components) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c) continue;
    // Deactivation ends sequences but leaves delayed invokes pending; those are cancelled when the
    // script is destroyed.
    if (auto* s = dynamic_cast<Script*>(c)) s->StopAllSequences();
    if (c->m_onEnableCalled) {
      c->m_onEnableCalled = false;
      c->OnDisable();
    }
  }
}

void Runtime::OnComponentEnabled(Component* c) {
  if (m_building || c->m_destroyed) return;
  if (c->m_owner->ActiveInHierarchy()) AwakeAndEnable(c);
}

void Runtime::OnComponentDisabled(Component* c) {
  // A component that never got OnEnable gets no OnDisable either.
  if (c->m_onEnableCalled) {
    c->m_onEnableCalled = false;
    c->OnDisable();
  }
}

// ---- Scenes ----

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Runtime::HasScene(std::string_view name) const { return m_scenes.find(name) != m_scenes.end(); }

bool Runtime::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
    return false;
  }
  // True means accepted, not loaded. A second request before the load replaces the first.
  m_pendingLoad = std::string(name);
  return true;
}

bool Runtime::LoadSceneAsync(std::string_view name, std::function<void()> done) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
    return false;
  }
  m_pendingAsyncLoad = std::string(name);
  m_asyncFrame = m_frame;
  // Callbacks add up while the name is replaced: after two requests both run, once the later scene
  // has loaded.
  m_asyncDone.push_back(std::move(done));
  return true;
}

// Loads before returning and frees the old scene on the way, so the caller must not belong to that
// scene or keep pointers into it.
bool Runtime::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
    return false;
  }
  DoLoadScene(std::string(name));
  int chain = 0;
  while (!m_pendingLoad.empty() && chain++ < 16) {
    std::string next = std::move(m_pendingLoad);
    m_pendingLoad.clear();
    DoLoadScene(next);
  }
  return true;
}

void Runtime::DoLoadScene(const std::string& name) {
  auto it = m_scenes.find(name);
  if (it == m_scenes.end()) return;
  // Systems hear of the unload while the old objects still exist. This loop runs over the list
  // itself, so the callback must not add or remove systems.
  for (System* s : m_systems) s->BeforeSceneUnload();
  for (auto& root : m_sceneRoots) Destroy(root.get());
  // Flushed before building, so every OnDestroy of the old scene has run before the new one
  // creates anything. Persistent roots are untouched.
  FlushDestroys();

  m_activeScene = name;
  m_building = true;
  it->second();
  // Ended before waking, so objects created inside an Awake wake at once instead of queueing.
  m_building = false;
  auto pending = std::move(m_pendingAwake);
  m_pendingAwake.clear();
  // An earlier Awake may destroy or deactivate a later component, so each is looked up and checked
  // when its turn comes.
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (auto& ref : refs) {
    Component* c = ref.Get();
    if (c && !c->m_destroyed && c->m_owner->ActiveInHierarchy()) AwakeAndEnable(c);
  }
  LogInfo("Loaded scene " + name);
  for (System* s : m_systems) s->AfterSceneLoad();
  // A copy lets listeners add or remove others. One removed by an earlier listener is skipped, and
  // one added now waits for the next load.
  auto listeners = m_sceneLoaded;
  for (auto& [token, fn] : listeners) {
    if (m_sceneLoaded.count(token)) fn(name);
  }
}

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  // Tokens are never reused, not even after Reset, so an old one can't remove a newer listener.
  const int token = m_nextListener++;
  m_sceneLoaded[token] = std::move(listener);
  return token;
}

void Runtime::RemoveSceneLoadedListener(int token) { m_sceneLoaded.erase(token); }

// ---- Application notifications ----

void Runtime::NotifyPause(bool paused) {
  std::vector<Ref<Component>> comps(m_components.begin(), m_components.end());
  for (auto& ref : comps) {
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
  }
  // Runs after the components, so it covers whatever they changed while handling the pause.
  // Resuming doesn't call it.
  if (paused && m_flushHook) m_flushHook();
}

void Runtime::NotifyQuit() {
  std::vector<Ref<Component>> comps(m_components.begin(), m_components.end());
  for (auto& ref : comps) {
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
  }
  if (m_flushHook) m_flushHook();
  // Asked for last, once components and the flush hook have had their turn.
  Dev().Quit();
}

}  // namespace engine
