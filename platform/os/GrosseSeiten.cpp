#include "platform/os/GrosseSeiten.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mivo::os {

void grosseSeitenErbitten(void* anfang, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kSeite = std::uintptr_t(2) * 1024 * 1024;
    const auto von = reinterpret_cast<std::uintptr_t>(anfang);
    const std::uintptr_t erste = (von + kSeite - 1) & ~(kSeite - 1);
    const std::uintptr_t ende = (von + bytes) & ~(kSeite - 1);
    if (ende > erste)
        madvise(reinterpret_cast<void*>(erste), ende - erste, MADV_HUGEPAGE);  // advice: a refusal changes nothing
#else
    (void)anfang;
    (void)bytes;
#endif
}

}  // namespace mivo::os
