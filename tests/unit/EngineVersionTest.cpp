#include "designer/EngineLibrary.h"

#include <gtest/gtest.h>

TEST(EngineVersion, MajorNumberIsAllLeadingDigits)
{
    EXPECT_EQ(EngineMajorVersion("102.0.5005.177"), 102);
    EXPECT_EQ(EngineMajorVersion("9.0.8112"), 9);
    EXPECT_EQ(EngineMajorVersion("1"), 1);
    EXPECT_EQ(EngineMajorVersion(""), 0);
    EXPECT_EQ(EngineMajorVersion("v9"), 0);
}
