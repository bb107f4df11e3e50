// The program's own float trigonometry: accurate, exact at the special cases, and the one that
// every part of the program (Debian's Box2D included) calls.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

int64_t ulpsApart(float a, float b) {
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if (ia < 0) ia = std::numeric_limits<int32_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<int32_t>::min() - ib;
    return ia > ib ? int64_t(ia) - ib : int64_t(ib) - ia;
}

TEST(Trigonometry, WithinOneUlpOfTheDoubleResultAndNearlyAlwaysItsRounding) {
    // Angles a game meets, and a few turns beyond: the double functions rounded once to float
    // are the reference.
    int64_t count = 0, rounded = 0;
    for (float x = -200.0f; x <= 200.0f; x += 0.00097f) {
        float s, c;
        sincosf(x, &s, &c);
        const float refS = float(std::sin(double(x))), refC = float(std::cos(double(x)));
        ASSERT_LE(ulpsApart(sinf(x), refS), 1) << x;
        ASSERT_LE(ulpsApart(cosf(x), refC), 1) << x;
        ASSERT_EQ(s, sinf(x)) << x;
        ASSERT_EQ(c, cosf(x)) << x;
        const float y = x * 0.37f, z = x * -0.011f;
        ASSERT_LE(ulpsApart(atan2f(y, z), float(std::atan2(double(y), double(z)))), 1) << y << " " << z;
        const float u = std::fmod(x, 1.0f);
        ASSERT_LE(ulpsApart(asinf(u), float(std::asin(double(u)))), 1) << u;
        rounded += sinf(x) == refS && cosf(x) == refC;
        ++count;
    }
    EXPECT_GT(double(rounded) / double(count), 0.9999);
}

TEST(Trigonometry, SpecialValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159265358979f, halfPi = 1.57079632679490f;
    EXPECT_TRUE(std::signbit(sinf(-0.0f)));
    EXPECT_EQ(sinf(0.0f), 0.0f);
    EXPECT_EQ(cosf(0.0f), 1.0f);
    EXPECT_EQ(sinf(1e-30f), 1e-30f);
    EXPECT_TRUE(std::isnan(sinf(inf)) && std::isnan(cosf(-inf)) && std::isnan(sinf(nan)));
    struct Case { float y, x, expected; } cases[] = {
        {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, pi}, {-0.0f, -1.0f, -pi}, {0.0f, -0.0f, pi}, {1.0f, 0.0f, halfPi},
        {-1.0f, 0.0f, -halfPi}, {1.0f, 1.0f, pi / 4}, {-1.0f, -1.0f, -3 * pi / 4}, {inf, inf, pi / 4},
        {inf, -inf, 3 * pi / 4}, {1.0f, -inf, pi}, {-1.0f, inf, -0.0f}, {inf, 5.0f, halfPi},
    };
    for (const Case& c : cases) EXPECT_EQ(atan2f(c.y, c.x), c.expected) << c.y << " " << c.x;
    EXPECT_TRUE(std::signbit(atan2f(-0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(atan2f(nan, 1.0f)) && std::isnan(atan2f(1.0f, nan)));
    EXPECT_EQ(asinf(1.0f), halfPi);
    EXPECT_EQ(asinf(-1.0f), -halfPi);
    EXPECT_TRUE(std::isnan(asinf(1.5f)) && std::isnan(asinf(nan)));
    // Far beyond any angle of the game the result is still a sine.
    EXPECT_LE(std::fabs(sinf(1e20f)), 1.0f);
}

TEST(Trigonometry, TheProgramsDefinitionsAreTheOnesFoundForEveryLibrary) {
    // Debian's shared Box2D finds sinf and the others by this same lookup.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "sinf"), reinterpret_cast<void*>(&sinf));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "cosf"), reinterpret_cast<void*>(&cosf));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "sincosf"), reinterpret_cast<void*>(&sincosf));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "atan2f"), reinterpret_cast<void*>(&atan2f));
}

}  // namespace
