#pragma once
// Calls a backend and collects its one answer, stepping the engine for it to arrive.

#include <gtest/gtest.h>

#include <optional>

#include "platform/frame/engine.h"
#include "platform/services/backend_client.h"

namespace tiptoe::testing {

template <class Result>
struct Answer {
  std::optional<Result> result;
  std::optional<BackendError> error;
  int callbacks = 0;

  ResultCallback<Result> OnSuccess() {
    return [this](const Result& r) {
      result = r;
      ++callbacks;
    };
  }
  ErrorCallback OnError() {
    return [this](const BackendError& e) {
      error = e;
      ++callbacks;
    };
  }
  BackendErrorCode Code() const { return error ? error->code : BackendErrorCode::InternalError; }
};

// Makes the call, checks that nothing answered during it, then runs one frame for the answer.
template <class Result, class Call>
Answer<Result> Ask(Engine& engine, Call&& call) {
  Answer<Result> answer;
  call(answer);
  EXPECT_EQ(answer.callbacks, 0) << "a backend answered during the call itself";
  engine.Step(1.0 / 60);
  EXPECT_EQ(answer.callbacks, 1);
  return answer;
}

}  // namespace tiptoe::testing
