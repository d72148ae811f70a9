#pragma once
// The result of an operation that can fail: a value, or the one-line reason it could not be had.
//
//   Result<Json> parsed = ParseJson(text);
//   if (!parsed) return Result<Settings>::Fail("settings.json: " + parsed.error());
//   Use(*parsed);

#include <optional>
#include <string>
#include <utility>

namespace tiptoe {

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // What went wrong; empty when ok.
  const std::string& error() const { return error_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  Result(std::nullopt_t, std::string error) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// Success or the reason for failure, for operations with nothing to hand back.
class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Fail(std::string error) { return Status(std::move(error)); }
  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  explicit Status(std::string error) : error_(error.empty() ? "failed" : std::move(error)) {}
  std::string error_;
};

}  // namespace tiptoe
