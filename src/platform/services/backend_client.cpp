/*
 * Holds the shared pieces of the backend contract: text forms of codes, requests and results for
 * logs, and the login check that throws instead of calling back.
 */
#include "platform/services/backend_client.h"

namespace tiptoe {

std::string_view BackendErrorCodeName(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::NotLoggedIn: return "NotLoggedIn";
    case BackendErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case BackendErrorCode::AccountNotFound: return "AccountNotFound";
    case BackendErrorCode::InvalidTitle: return "InvalidTitle";
    case BackendErrorCode::InvalidLogin: return "InvalidLogin";
    case BackendErrorCode::InvalidDisplayName: return "InvalidDisplayName";
    case BackendErrorCode::InvalidStatistic: return "InvalidStatistic";
    case BackendErrorCode::InvalidData: return "InvalidData";
    case BackendErrorCode::InvalidRequest: return "InvalidRequest";
    case BackendErrorCode::InternalError: return "InternalError";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new code lacks a name.
  return "InternalError";
}

std::string BackendError::Report() const { return std::string(BackendErrorCodeName(code)) + ": " + message; }

// The base class is initialised first and copies the message, so moving the error afterwards is
// fine.
BackendRefusal::BackendRefusal(BackendError error) : std::runtime_error(error.message), error_(std::move(error)) {}

std::string_view LoginProviderName(LoginProvider provider) {
  switch (provider) {
    case LoginProvider::Unknown: return "Unknown";
    case LoginProvider::CustomId: return "CustomId";
    case LoginProvider::Device: return "Device";
    case LoginProvider::GameServices: return "GameServices";
  }
  return "Unknown";
}

std::string UpdateDisplayNameResult::ToString() const { return "{DisplayName: \"" + DisplayName + "\"}"; }

// Gives the number of keys, not their names: an empty AccountId with two keys yields
// "GetUserDataRequest {account: the logged-in player, keys: 2}".
std::string GetUserDataRequest::ToString() const {
  std::string text = "GetUserDataRequest {account: ";
  text += AccountId.empty() ? "the logged-in player" : "a given account";
  text += ", keys: ";
  text += Keys.empty() ? "all" : std::to_string(Keys.size());
  return text + "}";
}

// Call it before starting any work, as the exception leaves the caller at once.
void RequireLogin(const BackendClient& client) {
  if (!client.IsLoggedIn())
    throw BackendRefusal({BackendErrorCode::NotLoggedIn, "This call needs a logged-in player; nobody is logged in"});
}

}  // namespace tiptoe
