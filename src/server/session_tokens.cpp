/*
 * Issues and checks session tokens without keeping a record of them. Issue joins a version mark,
 * the encoded title, the player id and the expiry with dots, then appends the signature Sign
 * computes over that text. Verify splits the token, signs the same text again, and reads the title
 * and expiry only once the signatures match. Both ends therefore need the same secret, which the
 * constructor sets.
 */
#include "server/session_tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace tiptoe::server {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Empty parts are kept, so "a..b" gives "a", "" and "b". The parts are views into `text`, which
// must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (;;) {
    std::size_t dot = text.find('.', begin);
    parts.push_back(text.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin));
    if (dot == std::string_view::npos) return parts;
    begin = dot + 1;
  }
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string out;
  // Unpadded length, rounded up: a 32-byte signature takes (128 + 2) / 3 = 43 characters.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : bytes) {
    buffer = (buffer << 8) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 0x3F];
    }
  }
  // The last 2 or 4 bits are filled up with zeros: the byte 0x4D gives 'T' and then 01 0000 = 16,
  // 'Q'.
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3F];
  return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  // Leftover bits must be zero padding, or two texts would decode the same.
  if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

std::string NewSecret() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

SessionTokens::SessionTokens(std::string secret, std::int64_t lifetimeSeconds)
    : secret_(std::move(secret)), lifetime_(lifetimeSeconds) {
  if (secret_.size() < 32) throw std::invalid_argument("the token secret must be at least 32 bytes");
}

std::string SessionTokens::Sign(std::string_view payload) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &length);
  return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(mac), length));
}

std::string SessionTokens::Issue(const std::string& title, const std::string& playerId, std::int64_t now) const {
  // The player id goes in unencoded, so it must hold no dot: Verify wants exactly five parts.
  std::string payload = "v1." + Base64UrlEncode(title) + "." + playerId + "." + std::to_string(now + lifetime_);
  return payload + "." + Sign(payload);
}

std::optional<Session> SessionTokens::Verify(std::string_view token, std::int64_t now, TokenProblem* problem) const {
  auto refuse = [&](TokenProblem why) -> std::optional<Session> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (token.size() > 1024) return refuse(TokenProblem::Malformed);
  std::vector<std::string_view> parts = SplitDots(token);
  if (parts.size() != 5 || parts[0] != "v1") return refuse(TokenProblem::Malformed);
  // Everything before the last dot, which is the text Issue signed.
  std::string_view payload = token.substr(0, token.size() - parts[4].size() - 1);
  std::string expected = Sign(payload);
  // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both; its
  // time does not depend on where they differ.
  if (expected.size() != parts[4].size() || CRYPTO_memcmp(expected.data(), parts[4].data(), expected.size()) != 0)
    return refuse(TokenProblem::BadSignature);
  std::optional<std::string> title = Base64UrlDecode(parts[1]);
  std::int64_t expiry = 0;
  // The whole part must be a number: "12x" stops at the x and is refused.
  auto [end, error] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), expiry);
  if (!title || error != std::errc() || end != parts[3].data() + parts[3].size() || parts[2].empty())
    return refuse(TokenProblem::Malformed);
  // The expiry second itself is refused: issued at 1000 for 60 seconds, a token passes up to 1059.
  if (expiry <= now) return refuse(TokenProblem::Expired);
  if (problem) *problem = TokenProblem::None;
  return Session{*title, std::string(parts[2]), expiry};
}

}  // namespace tiptoe::server
