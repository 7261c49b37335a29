// Every page's preset section reader over any file, on the real page logics
// (music, mic, mic 2, effect, main left, main right, bass).
//
// Input: byte 0 = the page (mod 7, tab order) and the delay flag (bit 7);
// the rest = the file's text, split at line feeds with empty lines dropped,
// as the preset file reader hands it on.
//
// Checked: the check changes nothing and tells what the read then reports;
// a file without the page's section changes nothing (on the Effect page: a
// file without a "///reverb" block either); every band value and
// every slider a read changes lies within the writer's ranges; reading the
// same file again changes nothing more; and the section the page then
// writes reads back, on a fresh page, into a page that writes it again
// unchanged.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ShellFuzz.h"
#include "pages/PageKind.h"
#include "pages/PageLogic.h"
#include "pages/PresetEq.h"
#include "platform/EventService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static plat::ManualEventService events;  // the pages' timers, never run
    plat::SetEvents(&events);
    const PageKind kind = kPageKinds[data[0] % kPageKinds.size()].kind;
    fuzz::ResetProcessValues();
    g_nDelayFlag = data[0] >> 7;
    const std::vector<std::string> lines =
        fuzz::LinesOf(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    FakePage page(kind);
    const BandModel start = page.bands;
    const std::string before = fuzz::PageState(page);

    const PresetStatus checked = page.logic->CheckPresetSection(lines);
    fuzz::CheckSame(fuzz::PageState(page), before, "the check changes nothing");
    const PresetStatus read = page.logic->LoadPresetEq(lines);
    FUZZ_CHECK(read == checked, "the check tells what the read reports");
    const std::string after = fuzz::PageState(page);
    // The Effect page takes the reverb EQ (and its filter sliders) of any
    // "///reverb" block, in its section or not.
    const bool strayReverb =
        kind == PageKind::Effect &&
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return MatchesHeader(l, "///reverb"); });
    if (checked == PresetStatus::NoSection && !strayReverb)
        fuzz::CheckSame(after, before, "no section, no change");

    fuzz::CheckBands(page.bands, start, fuzz::kWriterBounds);
    fuzz::CheckSlidersInRange(page.host);
    if (checked != PresetStatus::Ok) return 0;

    page.logic->LoadPresetEq(lines);
    fuzz::CheckSame(fuzz::PageState(page), after, "reading the same file twice changes nothing more");

    const std::string written = page.GetPresetEqText();
    FakePage fresh(kind);
    FUZZ_CHECK(fresh.logic->LoadPresetEq(fuzz::LinesOf(written)) == PresetStatus::Ok, "a written section reads");
    fuzz::CheckSame(fresh.GetPresetEqText(), written, "a written section reads back as itself");
    return 0;
}
