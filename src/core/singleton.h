#pragma once
// The find-or-create base of the game's one-per-run managers (the sound manager derives from it).
//
// Instance() hands out the one T: the first T among the loaded objects, or a new object named
// "(singleton) T" that survives scene changes. The new object is built from the content template
// of T's type name (templates/T.json) when there is one, so its editor-set fields come from
// content; otherwise it is a bare object with a T. Once a T has been destroyed the run is taken to be
// ending and Instance() returns nullptr (with a warning) for the rest of it.

#include <mutex>
#include <string>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

// The object a singleton is created on: from the template of that type name if the run's content
// has one (an error line, and a bare object, if it does not load), else a bare object.
GameObject* CreateSingletonObject(const std::string& typeName);

template <class T>
class Singleton : public Component {
 public:
  static T* Instance();

  // True once any T was destroyed in this run. Kept by the run's engine rather than the process,
  // so that a new run (every test makes its own engine) starts afresh.
  static bool applicationIsQuitting() {
    const RunRecord* run = Engine::Exists() ? Engine::Current().Find<RunRecord>() : nullptr;
    return run && run->quitting;
  }

  void OnDestroy() override {
    Engine& engine = Engine::Current();
    RunRecord* run = engine.Find<RunRecord>();
    (run ? *run : engine.Add<RunRecord>()).quitting = true;
  }

 private:
  static T* FindOrCreate();
  // What this run knows of T's singleton.
  struct RunRecord : EngineSystem {
    bool quitting = false;
  };

  static inline Ref<T> _instance;
  static inline std::mutex _lock;  // never contended: every caller is on the main loop

};

template <class T>
T* Singleton<T>::Instance() {
  const std::string& typeName = TypeOf<T>().name;
  if (applicationIsQuitting()) {
    Debug::LogWarning("[Singleton] Instance '" + typeName +
                      "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(_lock);
  if (!_instance) _instance = FindOrCreate();
  return _instance.Get();
}

template <class T>
T* Singleton<T>::FindOrCreate() {
  const std::string& typeName = TypeOf<T>().name;
  std::vector<T*> found = Object::FindObjectsOfType<T>();
  if (found.size() > 1) {
    Debug::LogError(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.");
    return found.front();
  }
  if (found.empty()) {
    GameObject* holder = CreateSingletonObject(typeName);
    T* created = holder->GetComponent<T>();
    if (!created) created = holder->AddComponent<T>();
    Object::DontDestroyOnLoad(holder);
    Debug::Log("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + holder->name() +
               "' was created with DontDestroyOnLoad.");
    return created;
  }
  Debug::Log("[Singleton] Using instance already created: " + found.front()->gameObject()->name());
  return found.front();
}

}  // namespace tiptoe
