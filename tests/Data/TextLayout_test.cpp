// Lays each boxed text of the shipped string table out with the generated glyph sets and the
// game's own line breaking, and checks that it stays inside its box: no caption spills off its
// button, no page runs off the paper.

#include "Language.h"
#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const float kPixelH = 1.0f / 800.0f;
const float kPixelV = 1.0f / 600.0f;

struct FontSpacing
{
    const char* mcName;     // font name
    const char* mcGlyphs;   // glyph picture it is drawn from
    float mfCharSpacingPx;  // extra advance after every glyph but the space
    float mfLineSpacingPx;  // extra height between lines
    float mfSpaceSpacingPx; // extra advance after a space
};

// The spacings of the game's font table, in pixels.
const FontSpacing kFonts[] = {
    {"ACTION_24", "ACTION_24", -2, -9, -2},
    {"WRITER_28", "WRITER_28", 0, 0, 0},
    {"SCRIPT_22", "SCRIPT_22", 0, -1, 0},
    {"BRADLEY_24", "BRADLEY_24", 0, -4, 0},
    {"BRADLEY_24_TIGHT_Y", "BRADLEY_24", 0, -8, 0},
    {"ARIAL_24", "ARIAL_24", 1, 0, 0},
    {"ARIAL_21", "ARIAL_21", 0, -1, -2},
    {"ARIAL_NARROW_28", "ARIAL_NARROW_28", 1, -1, 0},
    {"TIMES_16", "TIMES_16", 0, -1, 0},
    {"TIMES_20", "TIMES_20", 0, -1, 0},
    {"TIMES_24", "TIMES_24", 0, -1, 0},
    {"TIMES_32", "TIMES_32", 0, -1, 0},
    {"TIMES_95", "TIMES_95", 0, -1, 18},
    {"CORSIVA_34", "CORSIVA_34", -9, -1, -9},
    {"COMIC_19", "COMIC_19", 0, -1, 0},
    {"COMIC_23", "COMIC_23", 0, -1, 0},
    {"ROMAN_16", "ROMAN_16", 0, -1, 0},
    {"ROMAN_20", "ROMAN_20", 0, -1, 0},
    {"ROMAN_26", "ROMAN_26", 0, -1, 0},
    {"ROMAN_34", "ROMAN_34", 0, -1, 0},
    {"HAETTEN_30", "HAETTEN_30", 1, -3, 1},
    {"TEMPUS_22", "TEMPUS_22", 0, -1, 0},
    {"TEMPUS_30", "TEMPUS_30", 0, -1, 0},
    {"TEMPUS_44", "TEMPUS_44", 0, -1, 0},
};

// A font built from the generated glyph set's frame list: the game's own line breaking measures
// it, and no picture is needed for that.
class Metrics
{
  public:
    bool Load(const FontSpacing& spacing)
    {
        std::ifstream in(std::string(ZELMIE_RUNTIME_DIR) + "/Graphics/" + spacing.mcGlyphs + "_ims.txt");
        if (!in)
            return false;
        std::ostringstream text;
        text << in.rdbuf();
        mFrames.assign(PL_MAX_FRAMES_PER_IMAGESET, PL_Image());
        mSet = PL_ImageSet();
        mSet.miNumImages =
            PL_ParseFrameList(text.str().c_str(), mFrames.data(), PL_MAX_FRAMES_PER_IMAGESET, &mSet);
        mSet.mpImages = mFrames.data();
        // Every glyph frame is as tall as the picture, which is the line height.
        mSet.miHeight = mSet.miNumImages > 0 ? mFrames[0].miHeight : 0;
        mDesc.mcName = spacing.mcName;
        mDesc.mfCharSpacing = spacing.mfCharSpacingPx * kPixelH;
        mDesc.mfLineSpacing = spacing.mfLineSpacingPx * kPixelV;
        mDesc.mfSpaceSpacing = spacing.mfSpaceSpacingPx * kPixelH;
        mDesc.mfColonOffsetX = mDesc.mfColonOffsetY = 0;
        mFont = PL_Font();
        mFont.mpFontDesc = &mDesc;
        mFont.mpImageSet = &mSet;
        return mSet.miNumImages == 256;
    }

    int LineCount(const std::string& text, float maxWidth, float* height)
    {
        String s(text.c_str());
        PL_Rect extent{0, 0, 0, 0};
        int lines = mFont.GetLineCount(s, 0, maxWidth, &extent, 1.0f);
        *height = extent.mfH;
        return lines;
    }

    // How far the pen moves down per line.
    float LineStep() { return mFont.GetLineHeight(1); }

  private:
    std::vector<PL_Image> mFrames;
    PL_ImageSet mSet{};
    PL_FontDesc mDesc;
    PL_Font mFont{};
};


struct Box
{
    const char* mcFont;
    std::string mcText;
    float mfWidthPx;
    float mfHeightPx; // 0: only the line count is bounded
    int miMaxLines;   // 0: only the height is bounded
    std::string mcWhere;
};

class BoxedTexts : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        LanguageCleanup();
        LanguageInitFromText(ReadWholeFile(std::string(ZELMIE_SOURCE_DIR) + "/Data/Language.txt").c_str());
    }
    static void TearDownTestSuite() { LanguageCleanup(); }

    void SetUp() override
    {
        // Layout works in screen units; these are set by the video mode in the game.
        mfSavedPixelH = mfPixelSizeH;
        mfSavedPixelV = mfPixelSizeV;
        mfPixelSizeH = kPixelH;
        mfPixelSizeV = kPixelV;
        for (const FontSpacing& spacing : kFonts)
            if (!mFonts[spacing.mcName].Load(spacing))
                GTEST_SKIP() << "glyph sets not generated yet (" << spacing.mcGlyphs << ")";
    }

    void TearDown() override
    {
        mfPixelSizeH = mfSavedPixelH;
        mfPixelSizeV = mfSavedPixelV;
    }

    static std::string S(int id) { return GetString(id); }
    static std::string Id(int id) { return "id " + std::to_string(id); }

    void Check(const std::vector<Box>& boxes)
    {
        for (const Box& box : boxes)
        {
            float height;
            int lines = mFonts[box.mcFont].LineCount(box.mcText, box.mfWidthPx * kPixelH, &height);
            EXPECT_GT(lines, 0) << box.mcWhere;
            if (box.miMaxLines > 0)
            {
                EXPECT_LE(lines, box.miMaxLines) << box.mcWhere << ": '" << box.mcText << "'";
            }
            if (box.mfHeightPx > 0)
            {
                EXPECT_LE(height * 600.0f, box.mfHeightPx + 0.5f)
                    << box.mcWhere << ", " << lines << " lines: '" << box.mcText << "'";
            }
        }
    }

    std::map<std::string, Metrics> mFonts;
    float mfSavedPixelH = 0, mfSavedPixelV = 0;
};

// Worst cases the game can fill in: a full 20-letter name, the longest book name, big numbers.
const char* const kLongName = "WWWWWWWWWWWWWWWWWWWW";
const char* const kBigScore = "999,999";
} // namespace

TEST_F(BoxedTexts, StoryPages)
{
    struct Page
    {
        int miId;
        float mfW, mfH;
    };
    const Page pages[] = {{1017, 334, 32}, {1018, 346, 44}, {1019, 453, 34}, {1020, 267, 49}, {1021, 324, 49},
                          {1022, 216, 73}, {1023, 387, 37}, {1024, 263, 57}, {1025, 308, 58}};
    std::vector<Box> boxes;
    for (const Page& p : pages)
        boxes.push_back({"ACTION_24", S(p.miId), p.mfW, p.mfH, 0, Id(p.miId)});
    Check(boxes);
}

TEST_F(BoxedTexts, TypewriterPagesAndSummaries)
{
    // The page holds the book name, the chapter line and a blank line above the typed text.
    const int firstLevelOfBook[] = {1, 5, 9, 13, 17, 21, 26, 30, 34, 38, 42, 46, 51};
    std::vector<Box> boxes;
    for (int book = 0; book < 12; book++)
        for (int level = firstLevelOfBook[book]; level < firstLevelOfBook[book + 1]; level++)
        {
            std::string page = S(1041 + book) + "\n" + S(1322) + " " +
                               std::to_string(level - firstLevelOfBook[book] + 1) + "\n\n" + S(1052 + level);
            boxes.push_back(
                {"WRITER_28", page, 451, 300, 0, "introduction of level " + std::to_string(level)});
        }
    for (int id = 1401; id <= 1412; id++)
        boxes.push_back({"SCRIPT_22", S(1413) + S(id), 245, 219, 0, Id(id)});
    boxes.push_back({"SCRIPT_22", S(1414), 122, 86, 0, Id(1414)});
    Check(boxes);
}

TEST_F(BoxedTexts, HelpBalloons)
{
    // 350 px with an arrow, 405 centred, at most 320 beside the board; the balloon must fit the screen.
    struct Tip
    {
        int miFirst, miLast;
        float mfW;
        int miMaxLines;
    };
    const Tip tips[] = {{1110, 1113, 350, 6}, {1114, 1117, 320, 8}, {1118, 1120, 350, 6},
                        {1121, 1122, 320, 8}, {1123, 1124, 350, 6}, {1125, 1127, 320, 8},
                        {1128, 1130, 350, 6}, {1131, 1131, 405, 6}, {1132, 1134, 320, 8},
                        {1135, 1135, 405, 6}, {1136, 1139, 350, 6}, {1140, 1142, 320, 8},
                        {1103, 1106, 320, 8}, {1340, 1341, 405, 6}};
    std::vector<Box> boxes;
    for (const Tip& t : tips)
        for (int id = t.miFirst; id <= t.miLast; id++)
        {
            std::string text = S(id);
            size_t at = text.find("XPLACEHOLDERX");
            if (at != std::string::npos)
                text.replace(at, 13, S(1007) + S(1178) + S(1008) + S(1178) + S(1009));
            boxes.push_back({"ARIAL_24", text, t.mfW, 0, t.miMaxLines, Id(id)});
        }
    Check(boxes);
}

TEST_F(BoxedTexts, MessageBoxes)
{
    // Text runs from the top of the box down to the first row of buttons: 221 px above one row,
    // 137 above three rows, 88 above four.
    std::vector<Box> boxes;
    std::string score = "\n\n" + S(1191) + ": " + kBigScore;
    for (int id = 1188; id <= 1190; id++)
        boxes.push_back({"BRADLEY_24", S(id) + score + "\n\n" + S(1192), 250, 221, 0, "game over " + Id(id)});
    for (int book = 1041; book <= 1052; book++)
        boxes.push_back({"BRADLEY_24", S(1250) + "\n" + S(book) + "\n" + S(1251) + " 5\n\n" + S(1252), 250,
                         137, 0, "continue box with " + S(book)});
    boxes.push_back({"BRADLEY_24", "\n" + S(1243) + "\n\n", 250, 88, 0, Id(1243)});
    boxes.push_back({"BRADLEY_24", S(1270), 250, 221, 0, Id(1270)});
    boxes.push_back({"BRADLEY_24", S(1342), 250, 221, 0, Id(1342)});
    std::string question = S(1290);
    question.replace(question.find("%1"), 2, kLongName);
    boxes.push_back({"BRADLEY_24", question, 250, 221, 0, Id(1290)});
    boxes.push_back({"BRADLEY_24", S(1026), 238, 0, 1, Id(1026)});
    for (int book = 1041; book <= 1052; book++)
        boxes.push_back({"BRADLEY_24", S(book), 260, 0, 1, "level chooser " + S(book)});
    boxes.push_back({"ROMAN_34", S(1550), 176, 132, 0, Id(1550)});
    const int buttons[] = {3, 1193, 1246, 1247, 1248, 1249, 1256, 1257, 1258, 1259, 1291, 1292, 1343, 1344};
    for (int id : buttons)
        boxes.push_back({"BRADLEY_24_TIGHT_Y", S(id), 92, 0, 1, "button " + Id(id)});
    Check(boxes);
}

TEST_F(BoxedTexts, MenusDialogsAndButtons)
{
    std::vector<Box> boxes;
    for (int id = 1028; id <= 1036; id += 2)
        boxes.push_back({"CORSIVA_34", S(id), 198, 0, 1, Id(id)});
    boxes.push_back({"COMIC_19", S(1038), 176, 0, 1, Id(1038)});
    boxes.push_back({"COMIC_23", S(1241) + "!", 200, 0, 1, Id(1241)});
    boxes.push_back({"COMIC_19", S(1240) + " 1.00", 200, 0, 1, Id(1240)});
    // Hover help and mode descriptions on the bottom line: 795 px, 88 px high.
    std::vector<int> bottom = {1029, 1031, 1033, 1035, 1037, 1039, 1244, 1245, 1253};
    for (int id : bottom)
        boxes.push_back({"COMIC_23", S(id), 795, 88, 0, Id(id)});
    std::string other = S(1040);
    other.replace(other.find("%1"), 2, kLongName);
    boxes.push_back({"COMIC_23", other, 795, 88, 0, Id(1040)});
    const int optionsHelp[] = {1305, 1307, 1309, 1312, 1313, 1554};
    for (int id : optionsHelp)
        boxes.push_back({"TIMES_20", S(id), 795, 88, 0, Id(id)});
    // Options and player dialogs.
    boxes.push_back({"TIMES_24", S(1300), 348, 0, 1, Id(1300)});
    boxes.push_back({"TIMES_24", S(1271), 348, 0, 1, Id(1271)});
    boxes.push_back({"TIMES_24", S(1293), 348, 0, 1, Id(1293)});
    boxes.push_back({"TIMES_20", S(1301), 156, 0, 1, Id(1301)});
    boxes.push_back({"TIMES_20", S(1302), 156, 0, 1, Id(1302)});
    boxes.push_back({"TIMES_20", S(1303), 110, 0, 1, Id(1303)});
    boxes.push_back({"TIMES_20", S(1272), 228, 83, 0, Id(1272)});
    const int smallButtons[] = {1304, 1306, 1308, 1553, 1273, 1274, 1294, 1295, 1296, 1297};
    for (int id : smallButtons)
        boxes.push_back({"ARIAL_21", S(id), 103, 0, 1, "button " + Id(id)});
    boxes.push_back({"ARIAL_21", S(1310), 129, 0, 1, "button " + Id(1310)});
    boxes.push_back({"ARIAL_21", S(1311), 129, 0, 1, "button " + Id(1311)});
    Check(boxes);
}

TEST_F(BoxedTexts, PlayScreen)
{
    std::vector<Box> boxes;
    const int buttons[] = {1320, 1321, 1346, 1347};
    for (int id : buttons)
        boxes.push_back({"ARIAL_NARROW_28", S(id), 126, 0, 1, "button " + Id(id)});
    boxes.push_back({"ROMAN_16", S(1322) + " 5", 160, 0, 1, Id(1322)});
    boxes.push_back({"ROMAN_20", S(1323) + kBigScore, 160, 0, 1, Id(1323)});
    boxes.push_back({"ROMAN_26", S(1324) + "99", 123, 0, 1, Id(1324)});
    boxes.push_back({"ARIAL_24", S(1345), 135, 0, 1, Id(1345)});
    // The book's name sits in a panel two small lines high.
    for (int id = 1041; id <= 1052; id++)
        boxes.push_back({"ROMAN_16", S(id), 196, 0, 2, Id(id)});
    // Chapter tally: labels right of centre, values to the left.
    const int labels[] = {1326, 1327, 1328, 1329, 1332};
    for (int id : labels)
        boxes.push_back({"HAETTEN_30", S(id), 360, 0, 1, Id(id)});
    boxes.push_back({"HAETTEN_30", S(1325), 480, 0, 1, Id(1325)});
    boxes.push_back({"TIMES_95", S(1016), 600, 0, 1, Id(1016)});
    Check(boxes);
}

TEST_F(BoxedTexts, CreditsAndHighScores)
{
    std::vector<Box> boxes;
    for (int id = 1220; id <= 1228; id++)
        boxes.push_back({"TIMES_32", S(id), 500, 0, 1, Id(id)});
    boxes.push_back({"TIMES_24", S(1229), 500, 0, 2, Id(1229)});
    boxes.push_back({"TIMES_24", S(1230), 500, 0, 1, Id(1230)});
    boxes.push_back({"TIMES_16", S(1231) + "\n" + S(1232), 640, 0, 3, "credits footer"});
    for (int id = 1194; id <= 1195; id++)
        boxes.push_back({"TEMPUS_44", S(1205) + "  (" + S(id) + ")", 800, 0, 1, Id(id)});
    boxes.push_back({"TEMPUS_30", S(1), 30, 0, 1, Id(1)});
    boxes.push_back({"TEMPUS_30", S(1196), 139, 0, 1, Id(1196)});
    boxes.push_back({"TEMPUS_30", S(1197), 125, 0, 1, Id(1197)});
    boxes.push_back({"TEMPUS_30", S(1198), 110, 0, 1, Id(1198)});
    boxes.push_back({"TEMPUS_22", S(1199) + kLongName, 800, 0, 1, Id(1199)});
    for (int id = 1200; id <= 1203; id++)
        boxes.push_back({"TEMPUS_22", S(id), 370, 0, 1, Id(id)});
    boxes.push_back({"TEMPUS_30", S(1204), 480, 0, 1, Id(1204)});
    for (int id = 1452; id <= 1461; id++)
        boxes.push_back({"TEMPUS_30", S(id), 165, 0, 1, "default word " + Id(id)});
    for (int id = 1462; id <= 1471; id++)
        boxes.push_back({"TEMPUS_30", S(id), 179, 0, 1, "default name " + Id(id)});
    Check(boxes);
}

// The credit rows run down from y 51, each moving the pen by whole lines, and must end above the
// footer, which is bottom-justified to 5 px above the screen's edge.
TEST_F(BoxedTexts, CreditsFitAboveTheirFooter)
{
    struct Row
    {
        const char* mcFont;
        float mfGap;
        int miId;
    };
    const Row rows[] = {
        {"TIMES_32", 0, 1220}, {"TIMES_32", 1.0f, 0}, {"TIMES_32", 0, 1221}, {"TIMES_32", 0, 1222},
        {"TIMES_32", 0.5f, 0}, {"TIMES_32", 0, 1223}, {"TIMES_32", 0, 1224}, {"TIMES_32", 0.5f, 0},
        {"TIMES_32", 0, 1225}, {"TIMES_32", 0, 1226}, {"TIMES_32", 0.5f, 0}, {"TIMES_32", 0, 1227},
        {"TIMES_32", 0, 1228}, {"TIMES_24", 1.5f, 0}, {"TIMES_24", 0, 1229}, {"TIMES_24", 0, 1230}};
    float y = 51 * kPixelV;
    for (const Row& row : rows)
    {
        Metrics& font = mFonts[row.mcFont];
        if (row.mfGap > 0)
        {
            y += row.mfGap * font.LineStep();
            continue;
        }
        float height;
        y += font.LineCount(S(row.miId), 500 * kPixelH, &height) * font.LineStep();
    }
    float footer;
    mFonts["TIMES_16"].LineCount(S(1231) + "\n" + S(1232), 640 * kPixelH, &footer);
    EXPECT_LE(y, 1.0f - 5 * kPixelV - footer) << "credits end at " << y * 600 << " px";
}
