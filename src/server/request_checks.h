#pragma once
// Reading the members of a request's JSON with the checks the API promises. Each refusal throws
// ApiError, which the API answers as 4xx {code, error, message}.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tiptoe::server {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string error, const std::string& message)
      : std::runtime_error(message), status_(status), error_(std::move(error)) {}
  int Status() const { return status_; }
  const std::string& Error() const { return error_; }

 private:
  int status_;
  std::string error_;
};

// The body as a JSON object; refuses anything else (malformed JSON, arrays, invalid UTF-8).
nlohmann::json ParseObject(std::string_view body);

// A text member of `minBytes`…`maxBytes` bytes; refuses a missing one when required.
std::string TextMember(const nlohmann::json& object, const char* name, std::size_t minBytes, std::size_t maxBytes,
                       bool required = true);
bool BoolMember(const nlohmann::json& object, const char* name, bool fallback);
// An integer member that fits an int32 (a number with a fraction or out of range is refused).
std::int32_t Int32Member(const nlohmann::json& object, const char* name, std::int32_t fallback, bool required);
// A query parameter as a whole number in [min, max], or the fallback when absent.
std::int64_t QueryNumber(const std::string* value, const char* name, std::int64_t min, std::int64_t max,
                         std::int64_t fallback);

// A display name: surrounding blanks trimmed, 1–25 characters (code points), no control characters.
std::string CheckedDisplayName(const std::string& raw);
// A statistic name: 1–64 of A–Z, a–z, 0–9, '_', '-', '.'.
void CheckStatisticName(const std::string& name);

bool IsValidUtf8(std::string_view text);

}  // namespace tiptoe::server
