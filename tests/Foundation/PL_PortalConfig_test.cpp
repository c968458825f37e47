/*
 * Parses small configuration texts and checks three settings, then does the same through a file in
 * the data folder. Full screen and distributor-first default to 0 and quote to 1, and a missing
 * file leaves these as they are.
 */
#include "PL_PortalConfig.h"

#include "PL_OS.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(PL_PortalConfig, KeysAndValues)
{
    // A key without a value switches its setting on. Keys match in any case and also at the end of
    // a longer word, so MyQuote=0 clears quote while QuoteKey=0 does not. When Quote appears twice
    // the later value holds, and a key behind 5000 other characters goes unseen.
    struct Case
    {
        std::string text;
        int fullScreen;
        int quote;
        int distributorFirst;
    } cases[] = {
        {"", 0, 1, 0},
        {"Quote=0", 0, 0, 0},
        {"StartFullScreen=1", 1, 1, 0},
        {"StartFullScreen = yes", 1, 1, 0},
        {"startfullscreen true", 1, 1, 0},
        {"StartFullScreen", 1, 1, 0},
        {"StartFullScreen\nQuote = No", 1, 0, 0},
        {"QUOTE false", 0, 0, 0},
        {"StartFullScreen:1", 1, 1, 0},
        {"StartFullScreen: 0", 1, 1, 0},
        {"StartFullScreen = \nQuote=n", 1, 0, 0},
        {"DistributorLogoFirst=1\nQuote=1\nQuote=0", 0, 0, 1},
        {"MyQuote=0", 0, 0, 0},
        {"QuoteKey=0", 0, 1, 0},
        {std::string(5000, '#') + "\nQuote=0", 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        PL_PortalConfig config;
        config.ParseText(c.text.c_str());
        EXPECT_EQ(c.fullScreen, config.mbStartFullScreen) << c.text.substr(0, 60);
        EXPECT_EQ(c.quote, config.mbQuote) << c.text.substr(0, 60);
        EXPECT_EQ(c.distributorFirst, config.mbDistributorLogoFirst) << c.text.substr(0, 60);
    }
}

TEST(PL_PortalConfig, InitReadsTheDataFolderAndKeepsDefaultsWithoutIt)
{
    TempDir dir;
    ScopedWorkingDirectory cwd(dir.Path());
    PL_ResetBaseResourcesLocation();
    PL_PortalConfig config;
    config.Init();
    EXPECT_EQ(0, config.mbStartFullScreen);
    EXPECT_EQ(1, config.mbQuote);

    mkdir(dir.File("Data").c_str(), 0755);
    dir.Write("Data/Portal.cfg", "StartFullScreen=1\nQuote=0\n");
    config.Init();
    EXPECT_EQ(1, config.mbStartFullScreen);
    EXPECT_EQ(0, config.mbQuote);
    PL_ResetBaseResourcesLocation();
}
