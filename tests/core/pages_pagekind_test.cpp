// The table of page kinds: lookups by EQ name and by tab.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pages/PageKind.h"

namespace {

TEST(PageKind, EveryRowIsFoundByItsExactEqNameAndItsTab) {
    std::set<std::string_view> names, sections;
    for (const PageKindRow& row : kPageKinds) {
        EXPECT_EQ(PageKindOfEqName(row.eqName), &row) << row.eqName;
        EXPECT_EQ(PageKindOfTab(row.tab), &row) << row.tab;
        names.insert(row.eqName);
        sections.insert(row.section);
    }
    EXPECT_EQ(names.size(), kPageKinds.size());
    EXPECT_EQ(sections.size(), kPageKinds.size());

    // Letter case counts; the base page's name is no kind.
    for (const char* name : {"[Bass eq]", "[MUSIC EQ]", "[eq]", "", "[bass eq] "})
        EXPECT_EQ(PageKindOfEqName(name), nullptr) << name;
    for (int tab : {-1, 7, 100}) EXPECT_EQ(PageKindOfTab(tab), nullptr) << tab;
}

TEST(PageKind, ChannelsAndBandsOfTheInputAndEffectPages) {
    EXPECT_EQ(PageKindInfo(PageKind::Music).channel, CH_MUSIC);
    EXPECT_EQ(PageKindInfo(PageKind::Music).highestBand, 11);
    EXPECT_EQ(PageKindInfo(PageKind::Mic2).highestBand, 16);
    // The Effect page's band frame is marked for repacking; its device
    // channel is the effect channel.
    EXPECT_EQ(PageKindInfo(PageKind::Effect).channel, CH_EFFECT);
    EXPECT_EQ(PageKindInfo(PageKind::Effect).bandCmdChannel, 7);
    EXPECT_EQ(PageKindInfo(PageKind::Bass).filterSlots, FilterSlots::Output);
    EXPECT_EQ(PageKindInfo(PageKind::Mic).filterSlots, FilterSlots::None);
}

}  // namespace
