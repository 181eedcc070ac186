#include "optics/experiment.h"

#include <gtest/gtest.h>

namespace {

TEST(Emergent, FirstRay)
{
    optics::Experiment e{1.0f, 1.5f, 225, 200, 0, 0};
    EXPECT_EQ(e.emergex(100, 50), 353);
    EXPECT_EQ(e.emergey(100, 50), 471);
}

}  // namespace
