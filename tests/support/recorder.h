#pragma once
// A component that writes each hook it receives into a shared journal, for lifecycle tests.

#include <string>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  static void Describe(TypeBuilder<Recorder>& type) {
    type.Operation("Ping", &Recorder::Ping);
    type.Operation("Count", &Recorder::Count);
    type.Field("label", &Recorder::label);
  }

  // Hooks may run inside AddComponent, so the journal and label are staged before it.
  static inline Journal* stagedJournal = nullptr;
  static inline std::string stagedLabel = "r";

  Journal* journal = stagedJournal;
  std::string label = stagedLabel;
  int pings = 0;
  int counted = 0;

  void Ping() { ++pings; Note("Ping"); }
  void Count(int n) { counted += n; }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

// Adds a recorder whose journal is set before its first hook runs.
inline Recorder* AddRecorder(GameObject& object, Journal& journal, std::string label) {
  Recorder::stagedJournal = &journal;
  Recorder::stagedLabel = std::move(label);
  Recorder* r = object.AddComponent<Recorder>();
  Recorder::stagedJournal = nullptr;
  Recorder::stagedLabel = "r";
  return r;
}

}  // namespace tiptoe::testing
