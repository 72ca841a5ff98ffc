// Texts for the user below the windows: a source text and its parts, filled
// in once.

#include "usertext.h"

#include <gtest/gtest.h>

using namespace orvalen;

TEST(UserText, PartsAreFilledInOnce)
{
    const struct {
        const char *pattern;
        std::vector<std::string> parts;
        const char *filled;
    } cases[] = {
        {"%1 x %2 is not a size", {"11", "2"}, "11 x 2 is not a size"},
        {"в строке %1, столбце %2 значение «%3»", {"1", "2", "x"}, "в строке 1, столбце 2 значение «x»"},
        // A part that holds a place of its own stays as it is.
        {"Cannot open %1: %2", {"%2.mtx", "gone"}, "Cannot open %2.mtx: gone"},
        // Places without a part, and lone percent signs, are text.
        {"%1 of 100% %0 %2", {"5"}, "5 of 100% %0 %2"},
        {"ends in %", {}, "ends in %"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fillIn(c.pattern, c.parts), c.filled) << c.pattern;
}

TEST(UserText, ErrorsSayTheSourceWordsWithTheirParts)
{
    const UserError error({"line %1: %2", {verbatim("3"), UserText("%1 is not a number", {verbatim("'%1'")})}});
    EXPECT_STREQ(error.what(), "line 3: '%1' is not a number");
    EXPECT_FALSE(error.text().parts[0].translated);
    EXPECT_TRUE(error.text().parts[1].translated);
}
