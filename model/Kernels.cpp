#include "model/Kernels.h"

namespace osk {
namespace {

// Asked on first use: a flag set while static objects are built reads
// false to every static initialiser of another file that runs before it.
bool processorHasAvx2Kernels() noexcept {
#if OSK_KERNELS_AVX2
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("pclmul");
    }();
    return has;
#else
    return false;
#endif
}

// Relaxed, as only tests change it.
std::atomic<CutPath> chosenPath{CutPath::Best};

} // namespace

uint8_t detail::chooseActiveKernels() noexcept {
    const bool avx2 =
        processorHasAvx2Kernels() && chosenPath.load(std::memory_order_relaxed) == CutPath::Best;
    const uint8_t active = avx2 ? kKernelsAvx2 : kKernelsBaseline;
    activeKernels.store(active, std::memory_order_relaxed);
    return active;
}

CutPath chooseCutPath(CutPath path) noexcept {
    const CutPath previous = chosenPath.exchange(path, std::memory_order_relaxed);
    detail::activeKernels.store(detail::kKernelsUnchosen, std::memory_order_relaxed);
    return previous;
}

bool hasFasterCutPath() noexcept {
    return processorHasAvx2Kernels();
}

} // namespace osk
