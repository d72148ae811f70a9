/*
 * Answers every login with the same error and hands every other call to RequireLogin. Fail queues
 * the error on ServiceDispatch, so onError runs in a later frame and not inside the login call. No
 * call changes any state, so a retried login gets the same result.
 */
#include "platform/services/unreachable_backend.h"

#include "platform/services/service_dispatch.h"

namespace tiptoe {

void UnreachableBackend::Fail(ErrorCallback onError) const {
  BackendError error{BackendErrorCode::ServiceUnavailable, reason_};
  // Captures the callback and the error but not this, so delivery makes no call on the backend.
  // The callback is checked at delivery, so an empty one still takes a place in the queue until
  // then.
  ServiceDispatch::Post([onError = std::move(onError), error] {
    if (onError) onError(error);
  });
}

void UnreachableBackend::LoginWithCustomId(const LoginWithCustomIdRequest&, ResultCallback<LoginResult>,
                                           ErrorCallback onError) {
  Fail(std::move(onError));
}
void UnreachableBackend::LoginWithDevice(const LoginWithDeviceRequest&, ResultCallback<LoginResult>,
                                         ErrorCallback onError) {
  Fail(std::move(onError));
}
void UnreachableBackend::LoginWithGameServices(const LoginWithGameServicesRequest&, ResultCallback<LoginResult>,
                                               ErrorCallback onError) {
  Fail(std::move(onError));
}
void UnreachableBackend::UpdateDisplayName(const UpdateDisplayNameRequest&, ResultCallback<UpdateDisplayNameResult>,
                                           ErrorCallback) {
  // IsLoggedIn() is constantly false here, and this method neither keeps nor calls the callbacks
  // it is given.
  RequireLogin(*this);
}
void UnreachableBackend::UpdateStatistics(const UpdateStatisticsRequest&, ResultCallback<EmptyResult>, ErrorCallback) {
  RequireLogin(*this);
}
void UnreachableBackend::GetLeaderboard(const GetLeaderboardRequest&, ResultCallback<GetLeaderboardResult>,
                                        ErrorCallback) {
  RequireLogin(*this);
}
void UnreachableBackend::UpdateUserData(const UpdateUserDataRequest&, ResultCallback<EmptyResult>, ErrorCallback) {
  RequireLogin(*this);
}
void UnreachableBackend::GetUserData(const GetUserDataRequest&, ResultCallback<GetUserDataResult>, ErrorCallback) {
  RequireLogin(*this);
}

}  // namespace tiptoe
