// The shipped distribution settings: exactly the three flags, read as intended. Any key name
// anywhere in the file sets its flag, so the file holds nothing but the three lines.

#include "PL_PortalConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

TEST(ShippedPortalConfig, HoldsTheThreeSettingsAndNothingElse)
{
    std::ifstream in(std::string(ZELMIE_SOURCE_DIR) + "/Data/Portal.cfg", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());

    std::istringstream lines(text.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        if (!line.empty())
            count++;
    EXPECT_EQ(3, count);

    PL_PortalConfig config;
    config.mbDistributorLogoFirst = -1;
    config.ParseText(text.str().c_str());
    EXPECT_EQ(0, config.mbStartFullScreen);
    EXPECT_EQ(1, config.mbQuote);
    EXPECT_EQ(0, config.mbDistributorLogoFirst);
}
