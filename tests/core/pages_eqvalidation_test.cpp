// The band edits' decision: limits, accepted zero texts, plain decimal
// numbers only, and the texts shown afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include "core/CommaLocale.h"
#include "pages/BandControlIds.h"
#include "pages/BandModel.h"
#include "pages/EqBandFrame.h"
#include "pages/EqValidation.h"

namespace {

// The three results a typed text can have: accepted, refused as out of range, or refused as
// invalid input.
enum class Outcome { Accept, OutOfRange, Invalid };

// One row of the table: the edit kind, the typed text, the expected outcome, and what the edit
// shows afterwards.
struct Case {
    EqEditKind kind;
    const char* text;
    Outcome outcome;
    const char* shown;  // text the edit shows afterwards
    long lParam;        // when accepted
};

// The band-2 values that a refused edit falls back to showing ("500 Hz", "-3.5 dB", "2.0").
// Language 1 gives the English box texts the table checks.
BandModel StoredBand() {
    BandModel m(9);
    m.m_nFreq[2] = 500;
    m.m_fGain[2] = -3.5f;
    m.m_fQ[2] = 2.0f;
    m.m_nLanguage = 1;
    return m;
}

TEST(EqValidation, TableOfTypedTexts) {
    using K = EqEditKind;
    using O = Outcome;
    const Case cases[] = {
        // Frequency: 20..20000, decimals dropped, no number reads as out of range.
        {K::Freq, "20", O::Accept, "20 Hz", 20},
        {K::Freq, "20000", O::Accept, "20000 Hz", 20000},
        {K::Freq, "1000 Hz", O::Accept, "1000 Hz", 1000},
        {K::Freq, " 1000hz ", O::Accept, "1000 Hz", 1000},
        {K::Freq, "1000.9", O::Accept, "1000 Hz", 1000},
        {K::Freq, "19", O::OutOfRange, "500 Hz", 0},
        {K::Freq, "19.99", O::OutOfRange, "500 Hz", 0},
        {K::Freq, "20001", O::OutOfRange, "500 Hz", 0},
        {K::Freq, "99999999999999999999999", O::OutOfRange, "500 Hz", 0},
        // Text without any number reads as 0: out of range.
        {K::Freq, "", O::OutOfRange, "500 Hz", 0},
        {K::Freq, "abc", O::OutOfRange, "500 Hz", 0},
        // Text that starts with a number but is none is invalid input, not
        // "out of range": its number may well lie in the range.
        {K::Freq, "0x400", O::Invalid, "500 Hz", 0},
        {K::Freq, "1000abc", O::Invalid, "500 Hz", 0},
        {K::Freq, "1e3", O::Invalid, "500 Hz", 0},
        {K::Freq, "1000,5", O::Invalid, "500 Hz", 0},
        // Gain: -24..12, the five zero texts, kept to 0.1 dB.
        {K::Gain, "12", O::Accept, "+12.0 dB", 120},
        {K::Gain, "+12.0 dB", O::Accept, "+12.0 dB", 120},
        {K::Gain, "12.05", O::OutOfRange, "-3.5 dB", 0},
        {K::Gain, "-24", O::Accept, "-24.0 dB", -240},
        {K::Gain, "-24.1", O::OutOfRange, "-3.5 dB", 0},
        {K::Gain, "-3.7 dB", O::Accept, "-3.7 dB", -37},
        {K::Gain, "3.75", O::Accept, "+3.8 dB", 38},
        {K::Gain, "0", O::Accept, "+0.0 dB", 0},
        {K::Gain, "0 dB", O::Accept, "+0.0 dB", 0},
        {K::Gain, "+0 dB", O::Accept, "+0.0 dB", 0},
        {K::Gain, "+0.0 dB", O::Accept, "+0.0 dB", 0},
        {K::Gain, "0.0 dB", O::Accept, "+0.0 dB", 0},
        {K::Gain, "0.0", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "-0 dB", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "abc", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "nan", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "inf", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "-inf", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "1,5", O::Invalid, "-3.5 dB", 0},
        {K::Gain, "-0.04", O::Accept, "+0.0 dB", 0},
        {K::Gain, "0.04", O::Accept, "+0.0 dB", 0},
        // Q: 0.4..128.
        {K::Q, "0.4", O::Accept, "0.4", 4},
        {K::Q, "128", O::Accept, "128.0", 1280},
        {K::Q, "1.5", O::Accept, "1.5", 15},
        {K::Q, "0.39", O::OutOfRange, "2.0", 0},
        {K::Q, "128.1", O::OutOfRange, "2.0", 0},
        // Kept to the tenth the edit shows.
        {K::Q, "0.45", O::Accept, "0.4", 4},
        {K::Q, "1.46", O::Accept, "1.5", 15},
        {K::Q, "127.96", O::Accept, "128.0", 1280},
        {K::Q, " .5", O::Accept, "0.5", 5},
        {K::Q, "1,5", O::Invalid, "2.0", 0},
        {K::Q, "1.5abc", O::Invalid, "2.0", 0},
        {K::Q, "nan", O::OutOfRange, "2.0", 0},
        {K::Q, "", O::OutOfRange, "2.0", 0},
    };
    const BandModel m = StoredBand();
    // Each text is decided for band 2, whose stored values are the ones above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EqEditDecision d = DecideEqEdit(m, {c.kind, 2}, c.text);
        EXPECT_EQ(d.accepted, c.outcome == Outcome::Accept);
        // A message box is present exactly when the text is refused, whether as out of range or as
        // invalid.
        EXPECT_EQ(d.box.has_value(), c.outcome != Outcome::Accept);
        if (c.outcome == Outcome::OutOfRange) {
            EXPECT_EQ(d.box->caption, "Invalid Value");
        }
        if (c.outcome == Outcome::Invalid) {
            EXPECT_EQ(d.box->text, "Invalid input.");
        }
        // A refused text shows the stored value again, while an accepted one shows its normalised
        // form, such as " 1000hz " becoming "1000 Hz".
        EXPECT_EQ(d.shown, c.shown);
        if (d.accepted) {
            // lParam is in tenths for gain and Q (12 dB gives 120, Q 0.4 gives 4) and in whole Hz
            // for frequency.
            EXPECT_EQ(d.lParam, c.lParam);
            // What an accepted value shows reads back as the same value, so
            // leaving the edit again never refuses it.
            const EqEditDecision again = DecideEqEdit(m, {c.kind, 2}, d.shown);
            EXPECT_TRUE(again.accepted) << d.shown;
            EXPECT_EQ(again.shown, d.shown);
        }
    }
}

// Every Q typed to the hundredth: what the edit shows is what the band
// model keeps, what the message reports and what the band frame carries.
TEST(EqValidation, AcceptedQIsTheShownQEverywhere) {
    const BandModel m = StoredBand();
    // Tries every Q from 0.40 to 128.00 in steps of a hundredth, 12761 texts in all, each written
    // with two decimals.
    for (int hundredths = 40; hundredths <= 12800; ++hundredths) {
        const std::string text = FormatFixed(hundredths / 100.0, 2);
        const EqEditDecision d = DecideEqEdit(m, {EqEditKind::Q, 2}, text);
        ASSERT_TRUE(d.accepted) << text;
        // Parses the shown text back and rounds to tenths. For example, "1.46" shows "1.5", which
        // gives 15.
        const long tenths = std::lround(ParseEqNumber(d.shown, "").value_or(-1.0) * 10.0);
        // The stored value must be exactly the float of the shown tenth, not the typed 1.46.
        ASSERT_EQ(d.value, static_cast<float>(tenths / 10.0)) << text << " shows " << d.shown;
        ASSERT_EQ(d.lParam, tenths) << text;
        // The band frame's Q word is in hundredths, so 15 tenths must give 150.
        ASSERT_EQ(EqQWord(d.value), tenths * 10) << text;
    }
}

TEST(EqValidation, AcceptedGainHasNoNegativeZero) {
    // -0.04 rounds to a tenth of zero; the accepted value must not keep the minus sign.
    const EqEditDecision d = DecideEqEdit(StoredBand(), {EqEditKind::Gain, 2}, "-0.04");
    ASSERT_TRUE(d.accepted);
    EXPECT_FALSE(std::signbit(d.value));
    EXPECT_EQ(FormatGainText(-0.0f), "+0.0 dB");
    EXPECT_EQ(FormatGainText(-0.04f), "+0.0 dB");
    // -0.05 is the first value here that rounds away from zero, to -0.1, so its minus sign stays.
    EXPECT_EQ(FormatGainText(-0.05f), "-0.1 dB");
    EXPECT_EQ(FormatGainText(3.5f), "+3.5 dB");
}

TEST(EqValidation, NumbersIgnoreTheSystemLocale) {
    if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma available";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    // Both decisions and the formatted Q are taken while the comma locale is active. The locale is
    // restored to "C" before anything is checked.
    const EqEditDecision gain = DecideEqEdit(StoredBand(), {EqEditKind::Gain, 2}, "-1.5 dB");
    const EqEditDecision comma = DecideEqEdit(StoredBand(), {EqEditKind::Q, 2}, "1,5");
    const std::string q = FormatQText(1.5f);
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(gain.accepted);
    EXPECT_EQ(gain.shown, "-1.5 dB");
    // "1,5" is refused even when the locale's own decimal mark is a comma.
    EXPECT_FALSE(comma.accepted);
    EXPECT_EQ(q, "1.5");
}

TEST(EqValidation, BoxTextsPerLanguage) {
    // The language index selects the box text: 1 gives English, 0 gives Chinese, and 3 gives its
    // own text.
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Freq, 1).text, "Out of range(20 - 20000Hz).");
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Gain, 1).text, "Out of range(-24 - 12dB).");
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Q, 0).text, "超出范围(0.4 - 128.0)。");
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Q, 0).caption, "无效值");
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Freq, 3).text, "Ngoài phạm vi(20 - 20000Hz)");
    EXPECT_EQ(EqOutOfRangeBox(EqEditKind::Freq, 4).langId, 0x0421u);
    // For language 2, the invalid-input box uses one string for both its caption and its text.
    EXPECT_EQ(EqInvalidInputBox(2).caption, EqInvalidInputBox(2).text);
    EXPECT_EQ(EqInvalidInputBox(0).text, "非法输入");
    for (int lang : {3, 4}) EXPECT_FALSE(EqInvalidInputBox(lang).text.empty());
    // A language index outside 0..4 falls back to Chinese.
    EXPECT_EQ(EqInvalidInputBox(7).langId, 0x0804u);
    EXPECT_EQ(EqInvalidInputBox(-1).langId, 0x0804u);
}

TEST(EqValidation, EditIdsOfMiddleBandsOnly) {
    // The second argument is the band count. With 9 bands, band 1's gain edit and band 7's
    // frequency edit decode, and with 33 bands so does band 31's Q edit.
    EXPECT_EQ(EqEditOfId(BandGainEditId(1), 9)->kind, EqEditKind::Gain);
    EXPECT_EQ(EqEditOfId(BandFreqEditId(7), 9)->band, 7);
    EXPECT_EQ(EqEditOfId(BandQEditId(31), 33)->kind, EqEditKind::Q);
    // Ids that decode to no edit of a middle band, including 0 and a negative id.
    for (int id : {2300, 2308, 1800, 1808, 1900, 1932, 2400, 0, -5}) {
        EXPECT_FALSE(EqEditOfId(id, 9).has_value()) << id;
    }
    // Buttons and sliders decode to middle bands only.
    EXPECT_EQ(BandOfSliderId(2407, 9), 7);
    // With 9 bands, id 2407 decodes to band 7 but 2408 gives 0, meaning no band.
    EXPECT_EQ(BandOfSliderId(2408, 9), 0);
    EXPECT_EQ(BandOfQButtonId(BandQDownId(3), 9).band, 3);
    EXPECT_FALSE(BandOfQButtonId(BandQDownId(3), 9).up);
    EXPECT_TRUE(BandOfQButtonId(BandQUpId(31), 33).up);
    EXPECT_EQ(BandOfQButtonId(2001, 33).band, 0);
    EXPECT_EQ(BandOfQButtonId(2064, 33).band, 0);
    EXPECT_EQ(BandOfTypeButtonId(BandTypeButtonId(5, 2), 9).band, 5);
    // Type button index 2 yields type 3, one higher than the index.
    EXPECT_EQ(BandOfTypeButtonId(BandTypeButtonId(5, 2), 9).type, 3);
    EXPECT_EQ(BandOfTypeButtonId(2102, 33).band, 0);
    // Band 8 of 9 gives 0 for type buttons as well.
    EXPECT_EQ(BandOfTypeButtonId(BandTypeButtonId(8, 0), 9).band, 0);
    // Any int is an id of no band, the extremes included (checked while
    // compiling, where an overflow would be an error).
    static_assert(BandOfSliderId(INT_MIN, 33) == 0 && BandOfSliderId(INT_MAX, 33) == 0);
    static_assert(BandOfQButtonId(INT_MIN, 33).band == 0 && BandOfQButtonId(INT_MAX, 33).band == 0);
    static_assert(BandOfTypeButtonId(INT_MIN, 33).band == 0 &&
                  BandOfTypeButtonId(INT_MAX, 33).band == 0);
    for (int id : {INT_MIN, INT_MAX}) EXPECT_FALSE(EqEditOfId(id, 33).has_value()) << id;
}

TEST(EqValidation, QStepsAndSliderValues) {
    // Stepping down stops at 0.4: 0.45 and 0.4 both give 0.4, and 127.95 stepped up gives 128.0.
    EXPECT_FLOAT_EQ(StepBandQ(0.45f, false), 0.4f);
    EXPECT_FLOAT_EQ(StepBandQ(0.4f, false), 0.4f);
    EXPECT_EQ(TenthsOf(StepBandQ(0.4f, false)), 4);
    EXPECT_FLOAT_EQ(StepBandQ(127.95f, true), 128.0f);
    EXPECT_FLOAT_EQ(StepBandQ(1.0f, true), 1.1f);
    // Slider positions are negated tenths of a dB: 35 gives -3.5 dB, and 12 dB gives -120.
    EXPECT_FLOAT_EQ(SliderPosToGain(35), -3.5f);
    EXPECT_EQ(TenthsOf(SliderPosToGain(35)), -35);
    EXPECT_EQ(GainToSliderPos(-3.7f), 37);
    EXPECT_EQ(GainToSliderPos(12.0f), -120);
}

}  // namespace
