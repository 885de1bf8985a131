// A look: what paints the standard interface parts and chooses the standard colours, fonts and metrics.
#pragma once

#include "core/VObject.h"
#include "graphics/look/LookTypes.h"
#include "graphics/painters/PaintTypes.h"

#include <memory>

class VPainter;
class VString;

/// By itself the plain look, which answers while the look table has no entry: it paints nothing,
/// and knows only the colours that every look shares.
class VLookHandler : public VObject {
public:
    /// Answers whether it painted the part. Title and data may be null.
    virtual bool Paint(VPainter* painter, PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width,
                       int32_t height, const VString* title, void* data);
    /// kNoColor for a colour that the look doesn't define.
    virtual RGBLong GetStdColor(StdColor color);
    /// Answers whether the look defines the font; if not, the outputs are meaningless.
    virtual bool GetStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic);
    /// 0 for a behaviour that the look doesn't define.
    virtual int32_t GetStdBehaviour(StdBehaviour behaviour);
};

/// Never null. Numbers outside the table give the entry of StdLook::kFallbackTheme.
VLookHandler* GetLookHandler(StdLook look);

/// The handler of the host's current look. Never null.
VLookHandler* GetDefaultLookHandler();

/// Fills one entry of the look table. Painters cache their handler, so none may be alive.
void SetLookHandler(StdLook look, std::unique_ptr<VLookHandler> handler);

/// A standard colour or font of the host's current look.
RGBLong MakeStdColor(StdColor color);
bool MakeStdFont(platform::Port* port, StdFont font, VString& name, int16_t& size, bool& bold, bool& italic);
