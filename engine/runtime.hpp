#pragma once
/// The engine's runtime: the object tree, the scenes, the scheduler and the one frame function.
///
/// One Runtime exists per process (Runtime::Get()). The programs drive it with Step(); tests call
/// Reset() between cases. A frame runs these phases, in order:
///   1. input queued since the last frame (pointer, back key, pause, quit) becomes this frame's;
///   2. the event system dispatches pointer events to UI graphics and colliders;
///   3. Start of scripts not yet started, then Update of every enabled script of an active
///      object, in creation order;
///   4. sequences due for a frame or for time, then delayed calls;
///   5. physics in fixed steps of 1/60 s;
///   6. animators and particles advance; animation events are sent as named messages;
///   7. rendering;
///   8. sequences waiting for the end of the frame;
///   9. deferred destroys; a requested scene load takes effect.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/scheduler.hpp"
#include "engine/script.hpp"

namespace engine {

class Renderer;

/// A part of the engine that runs in one of the frame's phases (event system, physics,
/// animation, rendering, audio). Systems are owned by whoever adds them and must outlive their
/// registration.
class System {
 public:
  virtual ~System() = default;
  virtual void DispatchInput(const FrameInput& /*input*/) {}  ///< phase 2
  virtual void FixedStep(float /*dt*/) {}                     ///< phase 5, 1/60 s steps
  virtual void Animate(float /*dt*/) {}                       ///< phase 6
  virtual void Render() {}                                    ///< phase 7
  virtual void BeforeSceneUnload() {}
  virtual void AfterSceneLoad() {}
  virtual void OnReset() {}  ///< Runtime::Reset: forget everything
};

using SceneBuilder = std::function<void()>;

enum class Phase { Idle, Input, Events, Update, Sequences, Physics, Animate, Render, EndOfFrame, Flush };

class Runtime {
 public:
  static Runtime& Get();

  /// Destroys every object (persistent ones too) and restarts the clock, the queues and the
  /// scene state. Registered scenes and systems stay. Runs the reset hooks.
  void Reset();
  /// Hooks that reset process-wide game state (static fields) on Reset().
  void AddResetHook(std::function<void()> hook);

  // ---- The frame ----
  /// Runs one frame of `deltaMicros` (the frame's length).
  void Step(int64_t deltaMicros);
  Phase CurrentPhase() const { return m_phase; }
  int64_t TimeMicros() const { return m_timeMicros; }
  int64_t DeltaMicros() const { return m_deltaMicros; }
  int64_t FrameCount() const { return m_frame; }

  // ---- Input ----
  void PushInput(const InputEvent& event) { m_inputQueue.push_back(event); }
  /// This frame's input (read by scripts that poll the pointer).
  const FrameInput& Input() const { return m_input; }

  // ---- Systems ----
  void AddSystem(System* system);
  void RemoveSystem(System* system);
  void SetRenderer(Renderer* renderer) { m_renderer = renderer; }
  Renderer* GetRenderer() const { return m_renderer; }

  // ---- Objects ----
  /// Creates an active object under `parent` (null: a root of the current scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Marks an object (and its subtree) or a component for destruction at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Moves a root object (or the root of `object`) to the set that survives scene loads.
  void DontDestroyOnLoad(GameObject* object);
  /// Active object by name, or by path from a root ("Canvas/BlockAll"), in the current scene and
  /// the persistent set. Null when none.
  GameObject* Find(std::string_view nameOrPath) const;
  /// Every root: the current scene's, then the persistent ones.
  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& SceneRoots() const { return m_sceneRoots; }
  const std::vector<std::unique_ptr<GameObject>>& PersistentRoots() const { return m_persistentRoots; }
  /// First component of type T on an active object anywhere, or null.
  template <class T>
  T* FindComponent() const {
    for (GameObject* root : Roots()) {
      if (T* t = root->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }

  // ---- Scenes ----
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Replaces the current scene at the end of this frame. The last request of a frame wins.
  /// Returns false (and logs an error) for a scene that is not registered.
  bool LoadScene(std::string_view name);
  /// The same, taking effect at the end of the next frame; `done` runs after the load.
  bool LoadSceneAsync(std::string_view name, std::function<void()> done = nullptr);
  /// The scene loaded last ("" before the first).
  const std::string& ActiveSceneName() const { return m_activeScene; }
  /// Called after every scene load with the scene's name (after Awake and OnEnable of its
  /// objects, before their Start). Returns a token for RemoveSceneLoadedListener.
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int token);
  /// Loads a scene right now, outside the frame (the programs' first scene, tests).
  bool LoadSceneNow(std::string_view name);

  // ---- Application notifications ----
  /// Called with the notifications the engine itself acts on (flush on pause and quit).
  void SetPauseFlushHook(std::function<void()> hook) { m_flushHook = std::move(hook); }
  void NotifyPause(bool paused);
  void NotifyQuit();

  // ---- Sequences and delayed calls ----
  /// The scheduler of the scripts' sequences and delayed calls, handed each frame's number and
  /// time by Step() and run in phases 4 and 8.
  Scheduler& GetScheduler() { return m_scheduler; }
  /// Number of sequences waiting (benchmarks, tests).
  size_t WaitingSequenceCount() const { return m_scheduler.WaitingSequenceCount(); }

  // Called by objects and components.
  void OnComponentAttached(Component* component);
  void OnObjectActivated(GameObject* object);
  void OnObjectDeactivated(GameObject* object);
  void OnComponentEnabled(Component* component);
  void OnComponentDisabled(Component* component);
  bool Building() const { return m_building; }
  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);

 private:
  Runtime();
  void RunStarts();
  void RunUpdates();
  void FlushDestroys();
  void DoLoadScene(const std::string& name);
  void AwakeAndEnable(Component* component);
  void DestroyNow(GameObject* object);
  void CallOnDestroyTree(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> m_sceneRoots;
  std::vector<std::unique_ptr<GameObject>> m_persistentRoots;
  std::vector<Component*> m_components;  ///< every live component, creation order
  std::vector<Component*> m_pendingAwake;  ///< created while a scene builds
  std::vector<Ref<Component>> m_startQueue;
  std::vector<GameObject*> m_destroyObjects;
  std::vector<Component*> m_destroyComponents;
  bool m_componentsDirty = false;

  Scheduler m_scheduler;

  std::map<std::string, SceneBuilder, std::less<>> m_scenes;
  std::string m_activeScene;
  std::string m_pendingLoad;
  std::string m_pendingAsyncLoad;
  std::vector<std::function<void()>> m_asyncDone;
  int64_t m_asyncFrame = 0;
  std::map<int, std::function<void(const std::string&)>> m_sceneLoaded;
  int m_nextListener = 1;
  bool m_building = false;

  std::vector<System*> m_systems;
  std::vector<std::function<void()>> m_resetHooks;
  std::function<void()> m_flushHook;
  Renderer* m_renderer = nullptr;

  std::vector<InputEvent> m_inputQueue;
  FrameInput m_input;

  Phase m_phase = Phase::Idle;
  int64_t m_timeMicros = 0;
  int64_t m_deltaMicros = 0;
  int64_t m_frame = 0;
  int64_t m_physicsMicros = 0;
};

// ---- Short forms for scripts ----
inline GameObject* CreateObject(std::string name, GameObject* parent = nullptr) {
  return Runtime::Get().CreateObject(std::move(name), parent);
}
inline void Destroy(GameObject* o) { Runtime::Get().Destroy(o); }
inline void Destroy(Component* c) { Runtime::Get().Destroy(c); }
inline GameObject* Find(std::string_view nameOrPath) { return Runtime::Get().Find(nameOrPath); }
inline bool LoadScene(std::string_view name) { return Runtime::Get().LoadScene(name); }

}  // namespace engine
