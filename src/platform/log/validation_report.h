#pragma once
// The outcome of a check over many things (content files, clips, levels) that wants every problem
// at once rather than stopping at the first: how many things it looked at, and one line per
// problem in the order found.
//
//   ValidationReport report = ValidateFiles(content);
//   report.Add(CheckLevelContent(content));
//   for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/result.h"

namespace tiptoe {

struct [[nodiscard]] ValidationReport {
  std::size_t checked = 0;            // things looked at, good or bad
  std::vector<std::string> problems;  // "file: place: what is wrong", in the order found

  bool ok() const { return problems.empty(); }
  explicit operator bool() const { return ok(); }

  // One more thing looked at, with its problem if it failed.
  void Add(const Status& status) {
    ++checked;
    if (!status) problems.push_back(status.error());
  }
  // A problem that belongs to no one thing looked at (a folder that is missing).
  void AddProblem(std::string problem) { problems.push_back(std::move(problem)); }
  // Another check's findings after this one's.
  void Add(ValidationReport other) {
    checked += other.checked;
    for (std::string& problem : other.problems) problems.push_back(std::move(problem));
  }
};

}  // namespace tiptoe
