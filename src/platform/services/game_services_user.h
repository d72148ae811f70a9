#pragma once
// The platform's game-services account of the local player (the account a phone's game hub keeps).
// Authenticate answers later on the main loop.

#include <functional>
#include <memory>
#include <string>

namespace tiptoe {

class GameServicesUser {
 public:
  virtual ~GameServicesUser() = default;
  // Asks the platform to sign the local player in; `done(success)` runs on the main loop later.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // The account's id; empty until authenticated.
  virtual std::string Id() const = 0;
};

// The desktop's account: signed in on request, with an id derived from the device id (so one
// installation is one player), or refused when `available` is false.
class LocalGameServicesUser : public GameServicesUser {
 public:
  LocalGameServicesUser(std::string deviceId, bool available);
  void Authenticate(std::function<void(bool success)> done) override;
  bool IsAuthenticated() const override { return *authenticated_; }
  std::string Id() const override;

 private:
  std::string deviceId_;
  bool available_;
  // Shared with answers still on their way, which may outlive this object.
  std::shared_ptr<bool> authenticated_ = std::make_shared<bool>(false);
};

}  // namespace tiptoe
