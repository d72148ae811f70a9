#pragma once
// One row of a leaderboard as the backend reported it.

#include <string>

#include "platform/services/backend_client.h"

namespace tiptoe {

struct PlayerData {
  std::string DisplayName;
  std::string PlayerBackendId;  // the ranked player's account id
  int Position = 0;             // from 0 at the top
  int Score = 0;
  LoginProvider origination = LoginProvider::Unknown;  // how the ranked player's account was made
};

}  // namespace tiptoe
