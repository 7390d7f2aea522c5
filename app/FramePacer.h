// Real-time frames for a window: one game frame every 1/60 s of the wall clock, so a script or
// a child plays at the speed the game was made for.
#pragma once

#include <cstdint>

namespace app {

class FramePacer {
public:
    /// Frames `interval` seconds apart, counting from the first wait.
    explicit FramePacer(double interval) : interval_(interval) {}

    /// Sleeps until the next frame is due. After a long stall (a message box, a dragged window)
    /// the clock starts again from now instead of rushing frames to catch up.
    void waitForNextFrame();

private:
    double interval_;
    std::uint64_t next_ = 0;
};

} // namespace app
