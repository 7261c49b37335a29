// Message-box texts of the band edits, one row per interface language
// (0 zh, 1 en, 2 th, 3 vi, 4 id), UTF-8.
#pragma once

struct EqBoxTexts {
    unsigned langId;         // LANGID the box is shown with
    const char* caption;     // caption of the out-of-range box
    const char* outOfRange;  // out-of-range text; %s takes the range
    const char* invalidInput;  // invalid-input text, also its caption
};

// The row of `language`; a language outside 0..4 gives the Chinese row.
const EqBoxTexts& EqBoxTextsOf(int language);
