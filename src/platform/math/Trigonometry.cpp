// The float trigonometry of the C library, defined here: sinf, cosf, sincosf, atan2f and asinf.
//
// Box2D and the runtime turn angles into rotations with these every physics step, and the C
// libraries do not agree to the last bit: glibc (the desktop build) and musl (emscripten's, the
// web build) give different sinf and cosf for many ordinary angles. Defined in the program, these
// replace the library's in both builds (the web build links them instead of musl's; in the
// desktop build the program's definitions bind before glibc's, for Debian's libbox2d too), so a
// level plays out bit for bit the same in a browser and on the desktop.
//
// Each works in double precision and rounds once to float, with only IEEE operations whose
// results are exact or correctly rounded (+ - * / sqrt fmod): no further library call, no
// dependence on the compiler or the C library. Accuracy: below 1e-15 relative before the final
// rounding, so nearly every result is the correctly rounded float.
#include <cmath>
#include <cstdint>
#include <cstring>

// glibc declares its functions noexcept in C++; the definitions must say the same.
#ifdef __GLIBC__
#define PERCH_LIBM_NOEXCEPT noexcept
#else
#define PERCH_LIBM_NOEXCEPT
#endif

namespace {

// pi/2 as three parts: the first two have 33 significant bits, so k * part is exact for the
// |k| < 2^20 that the reduction below meets.
constexpr double kPio2Part1 = 0x1.921fb544p+0;
constexpr double kPio2Part2 = 0x1.0b4611a6p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kPio2 = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;
// Below this, sin x rounds to x and cos x to 1 in float.
constexpr float kTiny = 0x1p-12f;

/// sin r and cos r for |r| <= pi/4 (a little more is fine): Taylor series to r^17 and r^18,
/// whose next terms are below 1e-19 there.
void kernel(double r, double& s, double& c) {
    const double z = r * r;
    s = r + r * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
        z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0))))))));
    c = 1.0 + z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
        z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0 +
        z * (-1.0 / 6402373705728000.0)))))))));
}

/// sin x and cos x of a finite x.
void sinCos(double x, double& s, double& c) {
    // Far from zero (never an angle the game meets) the turn is first taken off exactly.
    if (std::fabs(x) > 0x1p19) x = std::fmod(x, kTwoPi);
    // x = k * pi/2 + r with |r| <= pi/4 (rounded to nearest k; a tie may give r = pi/4).
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = ((x - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
    double sr, cr;
    kernel(r, sr, cr);
    switch (static_cast<int64_t>(k) & 3) {
        case 0: s = sr; c = cr; break;
        case 1: s = cr; c = -sr; break;
        case 2: s = -sr; c = -cr; break;
        default: s = -cr; c = sr; break;
    }
}

/// atan t for t >= 0: halved three times (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) into
/// [0, tan(pi/16)) after inverting beyond 1, then the Taylor series to t^23.
double atanPositive(double t) {
    bool inverted = false;
    if (t > 1) {
        t = 1 / t;
        inverted = true;
    }
    for (int i = 0; i < 3; ++i) t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    double sum = 0;
    for (int n = 23; n >= 3; n -= 2) sum = z * ((((n / 2) & 1) ? -1.0 : 1.0) / n + sum);
    const double a = 8 * (t + t * sum);
    return inverted ? kPio2 - a : a;
}

double atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool yNegative = std::signbit(y);
    double a;
    if (y == 0) {
        a = std::signbit(x) ? kPi : 0;
    } else if (x == 0) {
        a = kPio2;
    } else if (std::isinf(x) || std::isinf(y)) {
        if (std::isinf(x) && std::isinf(y)) a = std::signbit(x) ? 3 * kPi / 4 : kPi / 4;
        else if (std::isinf(x)) a = std::signbit(x) ? kPi : 0;
        else a = kPio2;
    } else {
        a = atanPositive(std::fabs(y) / std::fabs(x));
        if (std::signbit(x)) a = kPi - a;
    }
    return yNegative ? -a : a;
}

}  // namespace

extern "C" {

float sinf(float x) PERCH_LIBM_NOEXCEPT {
    if (!std::isfinite(x)) return x - x;  // NaN, also for the infinities
    if (std::fabs(x) < kTiny) return x;   // keeps the sign of a zero
    double s, c;
    sinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) PERCH_LIBM_NOEXCEPT {
    if (!std::isfinite(x)) return x - x;
    double s, c;
    sinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* s, float* c) PERCH_LIBM_NOEXCEPT {
    if (!std::isfinite(x)) {
        *s = *c = x - x;
        return;
    }
    if (std::fabs(x) < kTiny) {
        *s = x;
        *c = 1;
        return;
    }
    double sd, cd;
    sinCos(x, sd, cd);
    *s = static_cast<float>(sd);
    *c = static_cast<float>(cd);
}

float atan2f(float y, float x) PERCH_LIBM_NOEXCEPT { return static_cast<float>(atan2Double(y, x)); }

float asinf(float x) PERCH_LIBM_NOEXCEPT {
    if (std::isnan(x) || std::fabs(x) > 1) return (x - x) / (x - x);  // NaN outside [-1, 1]
    const double d = x;
    return static_cast<float>(atan2Double(d, std::sqrt((1 - d) * (1 + d))));
}

}  // extern "C"
