/*
 * Holds each frame back until its due time on SDL's performance counter.
 */
#include "FramePacer.h"

#include <SDL.h>

namespace app {

void FramePacer::waitForNextFrame() {
    const std::uint64_t hz = SDL_GetPerformanceFrequency();
    const auto step = std::uint64_t(interval_ * double(hz));
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (next_ == 0 || now > next_ + hz / 4) next_ = now;
    while (now < next_) {
        const std::uint64_t ms = (next_ - now) * 1000 / hz;
        // Sleeps 1 ms short (15 of 16 left), then polls up to the due time.
        SDL_Delay(ms > 1 ? Uint32(ms - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
    next_ += step;
}

} // namespace app
