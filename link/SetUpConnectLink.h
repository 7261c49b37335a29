// The connect's view of the program's serial link: the port object and the
// set-up page that owns it, its frame queue and its trace window.
#pragma once

#include "link/ConnectLink.h"

class PageSetUp;
class Uart;

class SetUpConnectLink final : public IConnectLink {
public:
    // `uart` is the set-up page's port object; both must outlive this object.
    SetUpConnectLink(Uart& uart, PageSetUp& setUp) : m_pUart(&uart), m_pSetUp(&setUp) {}

    bool Open(const std::string& name) override;
    std::optional<PortRefusal> LastRefusal() const override;
    void Start() override;
    void Close() override;
    bool IsOpen() const override;
    void SetFrameMode(bool on) override;
    bool FrameReady() const override;
    bool TakeFrame(FrameWords& out) override;
    void ClearFrameReady() override;
    void AddCmd(const BYTE* frame) override;
    void AppendTrace(std::string_view text) override;
    void PrintOut(std::string_view text) override;

private:
    Uart* m_pUart;
    PageSetUp* m_pSetUp;
};
