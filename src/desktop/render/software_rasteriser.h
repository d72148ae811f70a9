#pragma once
// Mesa's software rasteriser (llvmpipe, what a machine without a GPU driver draws with) starts one
// thread per core it may use. The kernel often wakes two of them on the same core, and that frame
// then takes as long as with one thread: on two cores every third or fourth frame came out ~1.7×
// slower (p95 40 ms for a 22 ms median). One thread more than the cores keeps every core busy
// whichever way they are woken (p95 25 ms). GPU drivers ignore the variable.

namespace tiptoe {

// The number of rasteriser threads for `cores` usable cores (Mesa takes at most 16).
int SoftwareRasteriserThreads(int cores);

// Sets LP_NUM_THREADS for the cores this process may use, unless it is set already (a deployer's
// or a benchmark's choice wins). Call before the first GL context is made.
void ChooseSoftwareRasteriserThreads();

}  // namespace tiptoe
