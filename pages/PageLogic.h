// PageLogic: the Qt-free half of a channel page.
//
// Each channel page (Music, Mic, Mic2, Effect, MainL, MainR, Bass) has one
// PageLogic subclass in the core that owns everything about the page that is
// not drawing: its own fields, its control table (ids, ranges, defaults,
// formatters, messages), its frame builders, its reset, its language captions
// and its preset section writer and reader. It works on the page's controls
// only through LabelHost (by control id) and on the band sets only through
// BandModel, so the same code runs over the real page in the program and over
// plain maps in tests (tests/core/FakeLabelPage.h).
//
// The window page (a Page subclass) creates its logic over itself
// (PageLabelHost and its BandModel base), forwards the page-specific IWave
// operations to it, and then refreshes what only the window can show (the
// run-time band controls, bitmaps, focus). The main window's scheduler, reply
// dispatcher, preset import and send-all reach a page's logic through the
// same object, so every frame the program sends is built here.
//
// All calls run on the GUI thread.
#pragma once

#include <string>
#include <vector>

#include "link/DeviceFrame.h"

class BandModel;
struct SliderRow;
class LabelHost;

// Result of reading a page's preset section from a file's lines.
enum class PresetStatus {
    Ok,         // the section was found and every line it needs was there
    NoSection,  // no header of this page: its section's lines were not read
                // (the Effect page still takes a reverb block found elsewhere)
    CutShort,   // the header was found but the file ends before a line the
                // reader needs ("section cut short"): the import stops
};

class PageLogic {
public:
    // `host` and `bands` are the page's controls and band model; both must
    // outlive the logic.
    PageLogic(LabelHost& host, BandModel& bands) : m_host(host), m_bands(bands) {}
    virtual ~PageLogic() = default;
    PageLogic(const PageLogic&) = delete;
    PageLogic& operator=(const PageLogic&) = delete;

    LabelHost& Host() const { return m_host; }
    BandModel& Bands() const { return m_bands; }

    // The page's band frame of slot `band`, ready to queue, or nullptr (with
    // `out` in the initial band-frame state) for a band the page does not
    // send; every caller checks it before it queues `out`. The base builds
    // the base frame (channel byte 1, checksum 0).
    [[nodiscard]] virtual EqBandCmd* BuildBandCmd(EqBandCmd* out, int band);

    // The page's reset: band model defaults, and the page's own controls and
    // fields (some only when `full` is non-zero). The base resets the band
    // model only.
    virtual void ResetBandDefaults(int full);

    // Captions of the page's own controls in `lang` (0..4; any other value
    // counts as 0). The base does nothing; the window page also runs the
    // common page labels.
    virtual void SetLanguage(int lang);

    // The page's whole preset section, header first, as the file holds it
    // (UTF-8 here; the file frame encodes it). The base writes nothing.
    virtual std::string GetPresetEqText();

    // Reads the page's section from the file's non-empty lines into the band
    // model and the controls. Values are clamped to the controls' ranges
    // before they are stored; nothing is sent.
    virtual PresetStatus LoadPresetEq(const std::vector<std::string>& lines);

    // What LoadPresetEq would report for `lines`, without changing anything:
    // the all-or-nothing check of an import runs this on every page first.
    virtual PresetStatus CheckPresetSection(const std::vector<std::string>& lines) const;

    // Given a just-built frame of slot 0: may rewrite it and return non-zero,
    // and the caller then queues it once more. The base stores the frame's
    // frequency in slot 0's main set and returns 0.
    virtual int ApplyRxFrequency(EqBandCmd* frame);

    // The row of the page's slider `id` (pages/SliderRow.h), or nullptr for
    // a slider the page does not declare (the base declares none). The page
    // slider dispatch, the reply handlers and the preset readers find a
    // slider's range, label formatter and message here.
    virtual const SliderRow* FindSlider(int id) const;

    // Moves slider `id` to `pos` and runs the label formatter of its row (a
    // slider of no row is only moved): every place that sets a slider in
    // code refreshes its label.
    void SetSliderAndLabel(int id, int pos);

private:
    LabelHost& m_host;
    BandModel& m_bands;
};
