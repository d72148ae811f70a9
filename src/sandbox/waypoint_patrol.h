#pragma once
// Walks its navigation agent round a list of waypoints, for ever, and logs each finished round.

#include <vector>

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/component.h"

namespace tiptoe {

class WaypointPatrol : public Component {
 public:
  static constexpr const char* kTypeName = "WaypointPatrol";
  static void Describe(TypeBuilder<WaypointPatrol>& type);

  std::vector<Ref<GameObject>> waypoints;
  float arriveDistance = 0.25f;  // close enough to count as there

  int loopsCompleted() const { return loops_; }

  void Start() override;
  void Update() override;

 private:
  void Head(std::size_t index);

  Ref<NavMeshAgent> agent_;
  std::size_t next_ = 0;
  int loops_ = 0;
};

}  // namespace tiptoe
