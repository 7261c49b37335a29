// Crossover filter descriptor: codes of every family and slope, decoding of
// codes in and out of the table, slope lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/IirDesc.h"

namespace {

// The codes as the device documents them, written out once more here.
struct CodeRow {
    // Family index as passed to the encoder, followed by that family's high-pass and low-pass
    // codes for slopes 1, 2 and so on.
    int family;
    std::vector<int> hp;
    std::vector<int> lp;
};
// Each family's codes start at 16 times its index, with high-pass codes odd and low-pass codes
// even. Families 0 and 1 have eight slopes and family 2 has four.
const std::vector<CodeRow> kCodeTable = {
    {0, {1, 3, 5, 7, 9, 11, 13, 15}, {0, 2, 4, 6, 8, 10, 12, 14}},
    {1, {17, 19, 21, 23, 25, 27, 29, 31}, {16, 18, 20, 22, 24, 26, 28, 30}},
    {2, {33, 35, 37, 39}, {32, 34, 36, 38}},
};

TEST(IirDesc, EveryFamilyAndSlopeEncodesAndDecodesBack) {
    for (const CodeRow& row : kCodeTable) {
        // The slope count must match the table row's length, so a family with a slope added or
        // removed fails here.
        ASSERT_EQ(IirSlopeCount(row.family), static_cast<int>(row.hp.size()));
        // Slopes are numbered from 1, so slope s is at index s-1 of the table row.
        for (int slope = 1; slope <= IirSlopeCount(row.family); ++slope) {
            SCOPED_TRACE("family " + std::to_string(row.family) + " slope " + std::to_string(slope));
            const int hp = GetHpIirDesc(row.family, slope);
            const int lp = GetLpIirDesc(row.family, slope);
            EXPECT_EQ(hp, row.hp[static_cast<std::size_t>(slope - 1)]);
            EXPECT_EQ(lp, row.lp[static_cast<std::size_t>(slope - 1)]);
            // Decoding each code must give back its family and slope.
            EXPECT_EQ(HpDescToFamily(hp), row.family);
            EXPECT_EQ(HpDescToSlopeIndex(hp), slope);
            EXPECT_EQ(LpDescToFamily(lp), row.family);
            EXPECT_EQ(LpDescToSlopeIndex(lp), slope);
        }
    }
}

TEST(IirDesc, PairsOutsideTheTableGiveCodeZero) {
    struct Case {
        int family, slope;
    };
    // Slope 0, a slope past the family's count (9 for families 0 and 1, 5 and 8 for family 2), an
    // unknown family, and a negative slope must all give 0.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{0, 9}, Case{1, 9}, Case{2, 5},
                         Case{3, 1}, Case{-1, 1}, Case{0, -1}, Case{2, 8}}) {
        SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.slope));
        EXPECT_EQ(GetHpIirDesc(c.family, c.slope), 0);
        EXPECT_EQ(GetLpIirDesc(c.family, c.slope), 0);
    }
}

TEST(IirDesc, CodesOutsideTheTableDecodeToFamilyZeroSlopeOne) {
    // Wrong parity, past the table, negative, or past a byte.
    for (int code : {0, 2, 16, 32, 34, 40, 41, 42, 255, 256, -1, -33}) {
        SCOPED_TRACE("high-pass code " + std::to_string(code));
        EXPECT_EQ(HpDescToFamily(code), 0);
        EXPECT_EQ(HpDescToSlopeIndex(code), 1);
    }
    // For the low-pass, odd codes, codes past the table (40, 254, 256) and negative codes all
    // decode the same way.
    for (int code : {1, 3, 17, 33, 39, 40, 41, 254, 256, -2}) {
        SCOPED_TRACE("low-pass code " + std::to_string(code));
        EXPECT_EQ(LpDescToFamily(code), 0);
        EXPECT_EQ(LpDescToSlopeIndex(code), 1);
    }
}

TEST(IirDesc, LowPassBesselSixDbSharesTheOffCode) {
    EXPECT_EQ(GetLpIirDesc(0, 1), 0);
    // Off and family 0 slope 1 both give 0, so decoding 0 cannot tell them apart and always yields
    // slope 1.
    EXPECT_EQ(GetLpIirDesc(0, kIirSlopeOff), 0);
    EXPECT_EQ(LpDescToFamily(0), 0);
    EXPECT_EQ(LpDescToSlopeIndex(0), 1);
}

TEST(IirDesc, SlopeListsByFamily) {
    auto list = [](int family) {
        std::vector<std::string> out;
        // Copies each item into a std::string so that the lists can be compared as values.
        for (auto item : IirSlopeItems(family)) out.emplace_back(item);
        return out;
    };
    const std::vector<std::string> sixDb = {"OFF",  "6db",  "12db", "18db", "24db",
                                            "30db", "36db", "42db", "48db"};
    EXPECT_EQ(list(0), sixDb);
    EXPECT_EQ(list(1), sixDb);
    EXPECT_EQ(list(2), (std::vector<std::string>{"OFF", "12db", "24db", "36db", "48db"}));
    // An unknown family has no items at all, not even "OFF".
    EXPECT_TRUE(list(3).empty());
    EXPECT_TRUE(list(-1).empty());
    // Every list has one more entry than the family's slope count, because "OFF" comes first.
    for (int family = 0; family < kIirFamilyCount; ++family)
        EXPECT_EQ(static_cast<int>(IirSlopeItems(family).size()), IirSlopeCount(family) + 1);
}

}  // namespace
