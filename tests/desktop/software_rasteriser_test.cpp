/*
 * Checks how many threads the software rasteriser is told to use through LP_NUM_THREADS, and that
 * a value already set wins.
 */
#include "desktop/render/software_rasteriser.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tiptoe {
namespace {

// Keeps the process's LP_NUM_THREADS as it was, whatever a test does to it.
class KeptVariable {
 public:
  KeptVariable() {
    // Copied, since a later setenv or unsetenv may invalidate getenv's pointer; an empty optional
    // means the variable was unset.
    if (const char* value = std::getenv("LP_NUM_THREADS")) kept_ = value;
  }
  ~KeptVariable() {
    if (kept_) setenv("LP_NUM_THREADS", kept_->c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
  }

 private:
  std::optional<std::string> kept_;
};

TEST(SoftwareRasteriser, TakesOneThreadMoreThanTheUsableCoresAndLeavesAChosenCountAlone) {
  KeptVariable kept;
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  unsetenv("LP_NUM_THREADS");
  ChooseSoftwareRasteriserThreads();
  ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
  EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), std::to_string(SoftwareRasteriserThreads(CPU_COUNT(&allowed))));

  setenv("LP_NUM_THREADS", "7", 1);
  ChooseSoftwareRasteriserThreads();
  EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), "7");

  // One thread more than the cores, up to 16: 4 cores give 5, while 15 and 64 both give 16.
  for (auto [cores, threads] : {std::pair{1, 2}, {2, 3}, {4, 5}, {15, 16}, {64, 16}})
    EXPECT_EQ(SoftwareRasteriserThreads(cores), threads) << cores << " cores";
}

}  // namespace
}  // namespace tiptoe
