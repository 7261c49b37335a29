// PresetTransfer: the preset file commands Import (ID_FILE_IMPORT, 57601)
// and Export (ID_FILE_EXPORT, 57603) and the send-all that follows an
// import. A module of the main window's core (app/ShellModule.h); the file
// frame and reader are app/PresetFile.h, the send-all order app/SendAll.h.
//
// Export: the save dialog, the whole text built from the master sliders and
// every page's section, written as a whole through a temporary file (never
// half-written); a failure shows "文件保存失败" (Chinese) or "Save File Fail".
// Then the wait dialog.
//
// Import is all or nothing: the wait dialog starts, the file is read and
// checked first; a file that cannot be read, is not a preset, or is cut
// short changes nothing and sends nothing (a message says why; a cut-short
// file shows "遇到不适当的参数。"). A sound file is applied (master
// volumes, every page's section, the selected page's band view and graph,
// the graph selection cleared) and then everything is sent.
//
// GUI thread.
#pragma once

#include <string>
#include <vector>

#include "app/PresetFile.h"
#include "app/ShellModule.h"

class PresetTransfer final : public ShellModule {
public:
    explicit PresetTransfer(MainShell& shell);

    void OnFileExport();
    void OnFileImport();

    // The export text (UTF-8) of the current master sliders and pages, in
    // tab order over the tab strip's items.
    std::string BuildExportText();
    // Writes the export to `path` as a whole; not ok (nothing changed, the
    // reason traced) when it cannot be written.
    plat::FileWriteResult ExportTo(const std::string& path);
    // Checks `lines` (a file's non-empty lines) and, when the whole file is
    // sound, applies it and sends everything. Shows the message of a refusal.
    PresetCheck ImportLines(const std::vector<std::string>& lines);
    // Queues every setting of every page (app/SendAll.h), timers re-armed on
    // the main window.
    void SendAllParameters();
};
