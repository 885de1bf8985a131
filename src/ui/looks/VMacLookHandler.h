// The classic look, drawn with plain lines and fills. The Windows and Copland looks vary it.
#pragma once

#include "graphics/look/VLookHandler.h"
#include "ui/looks/LookIcons.h"
#include "ui/looks/LookPart.h"

class VMacLookHandler : public VLookHandler {
public:
    bool Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width,
               int32_t height, const VString* title, void* data) override;
    RGBLong GetStdColor(StdColor color) override;
    bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold,
                    bool& italic) override;
    int32_t GetStdBehaviour(StdBehaviour behaviour) override;

protected:
    virtual void PaintPart(const LookPart& part);

    static void PaintEditField(const LookPart& part, StdColor interior);
    static void PaintMenuItem(const LookPart& part, AlignStyle align, StdColor selectedText);
    static void PaintButtonFace(const LookPart& part);
    static void PaintTrack(const LookPart& part, StdColor back);
    static void PaintArrowBox(const LookPart& part);
    /// A mark that is an icon of the look with this prefix, and its title.
    void PaintIconMark(const LookPart& part, const char* prefix);

    LookIcons fIcons;
};
