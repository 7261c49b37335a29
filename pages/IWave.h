// IWave: the page interface every channel page implements, so the main
// window can run the operations all pages share without knowing a page's
// class. Pure interface, no data. Band indices are slot numbers 0..32; an
// index a page does not have is refused without effect (see each operation).
// Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

struct GraphBandData;
struct EqBandCmd;

class IWave {
public:
    virtual ~IWave() = default;

    // Fills all six arrays of the graph's band block for every slot 0..32.
    virtual void GetCurveBands(GraphBandData* out) = 0;
    // The same as GetCurveBands (used by the preset import).
    virtual void GetCurveBands2(GraphBandData* out) = 0;
    // Stores a band dragged on the graph and shows it in the band's controls;
    // only middle bands, nothing is sent.
    virtual void OnGraphDragBand(int band, int freqHz, float gainDb) = 0;
    // The page's slot count, slot 0 and the closing slot included.
    virtual int GetBandCount() = 0;
    // Brings the band model to its defaults; pages reset their own controls
    // too, some only when `full` is non-zero.
    virtual void ResetBandDefaults(int full) = 0;
    // Every middle band flat (default frequency, 0 dB, Q 1.0, peaking).
    virtual void ResetEqFlat(int unused) = 0;
    // Rewrites the band controls from the main set.
    virtual void RefreshEqControls() = 0;
    // Fills `out` with the band frame of slot `band` and returns `out`, ready
    // to queue. A band the page does not have leaves `out` in the initial
    // band-frame state and returns nullptr: there is nothing to send, and
    // every caller checks the result before it queues `out`.
    [[nodiscard]] virtual EqBandCmd* BuildBandCmd(EqBandCmd* out, int band) = 0;
    // Stores the language (0..4) and relabels the page.
    virtual void SetLanguage(int lang) = 0;
    // Low-pass captions of the MainL, MainR and Bass pages after a language
    // change.
    virtual void RefreshLpFilterLabels() = 0;
    virtual void RefreshLpFilterCaptions() = 0;
    virtual void RefreshLpFilterAndDelayLabels() = 0;
    // Preset EQ texts.
    virtual std::string GetEqText() = 0;
    virtual std::string GetReverbEqText() = 0;
    virtual std::string GetPresetEqText() = 0;
    virtual void LoadPresetEq(std::vector<std::string>& lines) = 0;
    virtual void LoadReverbEq(std::vector<std::string>& lines) = 0;
    // Recomputes the bypass flag from the middle bands' enabled flags and
    // returns it.
    virtual bool UpdateBypassState() = 0;
    // Sets the bypass flag and every middle band's enabled flag.
    virtual void SetBypass(bool bypass) = 0;
    // Stores a middle band's Q and shows it; nothing is sent.
    virtual void SetBandQ(int band, float q) = 0;
    // Given a just-built frame of slot 0: the page may rewrite it and return
    // non-zero, and the caller then queues the frame once more.
    virtual int ApplyRxFrequency(EqBandCmd* frame) = 0;
    // Bottom y of the band-control grid in page coordinates (-1 before the
    // grid exists).
    virtual int GetEqAreaBottom() = 0;
};
