/*
 * Gives a test its own place for files, addressed by names relative to the root. The constructor
 * makes the directory and the destructor deletes the tree, so paths taken from it are of use only
 * while the object lives.
 */
#pragma once
// A fresh directory per test, removed with everything in it when the test ends.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tiptoe {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tiptoe-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a scratch directory";
    root_ = pattern;
  }
  ~ScratchDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // A copy would delete the directory while the other object still used it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path operator/(const std::string& name) const { return root_ / name; }

  void Write(const std::string& name, const std::string& contents) const {
    // Lets a name such as "a/b.txt" be written before "a" exists.
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << contents;
  }
  std::string Read(const std::string& name) const {
    // A missing file reads as an empty string.
    std::ifstream in(root_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The names directly inside `sub` (the root by default), sorted.
  std::vector<std::string> Names(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / sub)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace tiptoe
