#pragma once
// A fingerprint of a run's state: the active scene, every live object's path, active flag and
// transform (in creation order), and the progress record. Two runs that did the same things on
// the same build give the same hash.

#include <cstdint>
#include <string>

namespace tiptoe {

std::uint64_t HashGameState();
// The text the hash is taken over, for telling two runs apart line by line.
std::string DescribeGameState();
std::string HashText(std::uint64_t hash);  // 16 hex digits

}  // namespace tiptoe
