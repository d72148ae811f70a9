/*
 * Derives a thread count from the CPUs in the process's affinity mask and exports it through the
 * environment.
 */
#include "desktop/render/software_rasteriser.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tiptoe {

// One core gives 2, four give 5, fifteen or more give 16.
int SoftwareRasteriserThreads(int cores) { return std::clamp(cores + 1, 2, 16); }

void ChooseSoftwareRasteriserThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const std::string threads = std::to_string(SoftwareRasteriserThreads(CPU_COUNT(&allowed)));
  setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

}  // namespace tiptoe
