// A panel in the test window that owns commands, notes those that are sent, and builds controls from records.
#pragma once

#include "core/memory/VMemoryMgr.h"
#include "system/resources/VMemResFile.h"
#include "tests/support/ui/UiTest.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/VControl.h"

#include <functional>
#include <map>

namespace test {

/// Knows every positive command id.
class CommandPanel : public VView {
public:
    using VView::VView;

    VCommand* FindCommand(int32_t id) const override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoPaint(VPainter* painter) override { StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal); }

    /// Each is "id=value".
    std::vector<std::string> fSent;
    /// Answers for the commands; without one they are accepted.
    std::function<bool()> fHandler;

private:
    mutable std::map<int32_t, VCommand> fCommands;
};

class ControlsTest : public UiTest {
protected:
    ControlsTest();
    ~ControlsTest() override;

    /// The start of a record.
    static ByteWriter Header(int32_t command, int32_t x, int32_t y, int32_t width, int32_t height);

    template <class Control>
    Control* Build(OSType kind, const ByteWriter& record)
    {
        const int16_t id =
            fFile.CreateResource(kind, kNoResourceID, nullptr, record.Data().data(), int32_t(record.Size()));
        const StPainter painter(*fPanel);
        return new Control(fPanel, painter, &fFile, id);
    }

    VCommand& Command(int32_t id) const { return *fPanel->FindCommand(id); }
    std::string TextOf(int32_t id) const;
    /// What a person sees of the frame.
    static std::vector<uint32_t> PixelsOf(const VFrame& frame);

    VHandle fBlock = gMemory->NewHandle();
    VMemResFile fFile;
    CommandPanel* fPanel = nullptr;

private:
    /// Lets the window's frames have the focus.
    struct Owner : VFrame {
        using VFrame::VFrame;
        bool DoCommand(VObject*, int32_t command, intptr_t) override { return command == kMsgMayTakeFocus; }
    };

    Owner fOwner{nullptr};
};

} // namespace test

using test::ControlsTest;
