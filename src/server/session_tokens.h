#pragma once
// Signed session tokens: a login answers one, and every other call carries it. The token holds
// the title, the player id and the expiry, signed with HMAC-SHA256, so any server that shares the
// secret checks it without asking anyone: no session lives in a server's memory.
//
//   v1.<title, base64url>.<player id>.<expiry, unix seconds>.<signature, base64url>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe::server {

struct Session {
  std::string title;
  std::string playerId;
  std::int64_t expiresAt = 0;  // unix seconds
};

enum class TokenProblem { None, Malformed, BadSignature, Expired };

class SessionTokens {
 public:
  // secret: at least 32 bytes. lifetimeSeconds: how long a token is good for.
  SessionTokens(std::string secret, std::int64_t lifetimeSeconds);

  std::string Issue(const std::string& title, const std::string& playerId, std::int64_t now) const;
  // The session a token carries, or the reason it is refused.
  std::optional<Session> Verify(std::string_view token, std::int64_t now, TokenProblem* problem = nullptr) const;
  std::int64_t Lifetime() const { return lifetime_; }

 private:
  std::string Sign(std::string_view payload) const;

  std::string secret_;
  std::int64_t lifetime_;
};

std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

// A new random secret of 32 bytes, as 64 hexadecimal digits.
std::string NewSecret();

}  // namespace tiptoe::server
