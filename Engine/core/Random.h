#pragma once

namespace Xal {

// The engine's random numbers for scripts, drawn from the C library generator reduced
// to 0..32767 (the range the game's numbers were tuned for).
class CRandom {
public:
    static constexpr int kMax = 32767;

    // Draws one number and answers false, always.
    bool RandB();
    // a + (r mod (b - a)); when b equals a there is no range and the answer is a.
    int RandI(int a, int b);
    // r / 32767 * (max - min) + min: both ends can occur.
    float RandF(float min, float max);

private:
    static int Next();
};

} // namespace Xal
