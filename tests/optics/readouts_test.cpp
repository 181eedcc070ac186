#include "optics/readouts.h"

#include <gtest/gtest.h>

namespace {

TEST(Readouts, FirstRay)
{
    const auto r = optics::readouts(-125, -150, 128, 271);
    EXPECT_EQ(r.incidence, "Incidence: 39.8 \xB0");
    EXPECT_EQ(r.refraction, "R\xE9" "fraction: 25.3 \xB0");
}

}  // namespace
