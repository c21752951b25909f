/*
 * Checks that a ComboSpinEdit's text follows both its position and its maximum, even when a
 * smaller maximum moves the position.
 */
#include "platform/combo_spin_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(ComboSpinEdit, ShowsThePositionInHexPaddedToTheWidthOfTheLargestValue)
{
    struct Case {
        double max, position;
        const char* text;
    };
    // 0x370 needs three digits, so 8 shows as 008; a maximum of 0 still leaves one digit.
    const Case cases[] = {
        {1, 0, "0"}, {1, 1, "1"}, {0x370, 8, "008"}, {0x370, 0x370, "370"}, {0, 0, "0"}, {0x7FFFFF06, 0xAB, "000000AB"},
    };
    for (const auto& c : cases) {
        ComboSpinEdit edit;
        edit.SetMax(c.max);
        edit.SetPosition(c.position);
        EXPECT_EQ(edit.Text(), c.text) << c.max << " " << c.position;
    }
}

TEST(ComboSpinEdit, ShowsAPositionThatANewMaximumPulledIn)
{
    ComboSpinEdit edit;
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.SetMax(0x370);
    edit.SetPosition(0x300);
    edit.SetMax(0x20);
    EXPECT_EQ(edit.Text(), "20");
    // SetPosition and the second SetMax together make one call.
    EXPECT_EQ(changes, 1);
}

} // namespace
