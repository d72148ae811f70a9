#include "platform/services/game_services_user.h"

#include "platform/services/service_dispatch.h"

namespace tiptoe {

LocalGameServicesUser::LocalGameServicesUser(std::string deviceId, bool available)
    : deviceId_(std::move(deviceId)), available_(available) {}

void LocalGameServicesUser::Authenticate(std::function<void(bool success)> done) {
  // The answer changes the state only when it arrives, as a platform's sign-in does.
  std::weak_ptr<bool> state = authenticated_;
  ServiceDispatch::Post([state, available = available_, done = std::move(done)] {
    std::shared_ptr<bool> authenticated = state.lock();
    if (!authenticated) return;
    if (available) *authenticated = true;
    if (done) done(available);
  });
}

std::string LocalGameServicesUser::Id() const { return *authenticated_ ? "local-" + deviceId_ : std::string(); }

}  // namespace tiptoe
