// Choosing a font and measuring text. A change only sets dirty bits; _UpdateFont does the work when it is needed.
#include "graphics/IGraphicsHost.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/MacBytes.h"
#include "graphics/painters/VFontBuffer.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/graphics/Text.h"
#include "system/services/VSystem.h"

namespace {

constexpr const char16_t* kFallbackFontName = u"Geneva";
constexpr int16_t kFallbackFontSize = 9;

// Measures with the font that is current in the port, so _UpdateFont(kPortFont) must come first.
// In "ab\rc" it measures "ab", then "c". Nothing is measured after a final return, as an empty
// line can't be the widest.
int32_t WidestLine(std::string_view bytes)
{
    int32_t widest = 0;
    for (size_t start = 0; start < bytes.size();) {
        // Without another return, find gives npos, which min cuts down to the end of the text.
        const size_t end = std::min(bytes.find('\r', start), bytes.size());
        widest = std::max(widest, platform::TextWidth(bytes.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

} // namespace

void VPainter::SetFont(const VString& name)
{
    if (name == fFontName)
        return;
    fFontName = name;
    // The number belonged to the old name. _GetFontNumber looks up the new one when it is first
    // needed.
    fFontNumber = kFontNotLookedUp;
    fFontDirty = kWholeFont;
}

void VPainter::GetFont(VString& name) const
{
    name = fFontName;
}

void VPainter::SetFontSize(double size, bool)
{
    if (size == fFontSize)
        return;
    // The fraction is kept here and by SaveFont. Only _GetTextStyle narrows the size to an integer
    // for the port.
    fFontSize = size;
    fFontDirty = kWholeFont;
}

void VPainter::SetFontFace(FaceBlock face)
{
    fFace = face;
    fFontDirty = kWholeFont;
}

void VPainter::_SetFaceBit(uint8_t bit, bool on)
{
    const FaceBlock face{static_cast<uint8_t>(on ? fFace.fBits | bit : fFace.fBits & ~bit)};
    // SetFontFace dirties the font even for an equal face, so the comparison here saves a needless
    // rebuild.
    if (face != fFace)
        SetFontFace(face);
}

void VPainter::SetFontBold(bool bold)
{
    _SetFaceBit(FaceBlock::kBold, bold);
}

void VPainter::SetFontItalic(bool italic)
{
    _SetFaceBit(FaceBlock::kItalic, italic);
}

void VPainter::SetFontUnderline(bool underline)
{
    _SetFaceBit(FaceBlock::kUnderline, underline);
}

void VPainter::SetStdFont(StdFont font)
{
    // The look handler is given fPort, so the port is made current before it is asked.
    _UsePort();
    VStr<255> name;
    int16_t size = 0;
    bool bold = false;
    bool italic = false;
    if (!fLookHandler->GetStdFont(fPort, font, name, size, bold, italic)) {
        name = kFallbackFontName;
        size = kFallbackFontSize;
        bold = italic = false;
    }
    SetFont(name);
    SetFontSize(size);
    // The bold and italic setters change only their own bits. Without this, an underline from the
    // previous font would carry over.
    if (fFace != FaceBlock{})
        SetFontFace({});
    SetFontBold(bold);
    SetFontItalic(italic);
}

void VPainter::SaveFont()
{
    // The stack holds the font's number and not its name, so saving may trigger the lookup that
    // SetFont put off.
    fFontStack.push_back({_GetFontNumber(), fFontSize, fFace});
}

void VPainter::RestoreFont()
{
    const SavedFont saved = PopOrZero(fFontStack);
    fFontNumber = saved.fNumber;
    fFontSize = saved.fSize;
    fFace = saved.fFace;
    // The name must follow the number, or SetFont would compare against the font in use before the
    // restore and could skip a real change.
    gSystem->MacGetFontName(fFontNumber, fFontName);
    fFontDirty = kWholeFont;
}

int16_t VPainter::_GetFontNumber()
{
    if (fFontNumber == kFontNotLookedUp)
        fFontNumber = gSystem->MacGetFontNum(fFontName);
    return fFontNumber;
}

platform::TextStyle VPainter::_GetTextStyle()
{
    return {_GetFontNumber(), Saturate<int16_t>(fFontSize), fFace.fBits};
}

void VPainter::_MakeFontBuffer()
{
    // An existing buffer is emptied in place, so what it held for the previous font is dropped
    // without a new allocation.
    if (fFontBuffer)
        *fFontBuffer = {};
    else
        fFontBuffer = std::make_unique<VFontBuffer>();
}

/// Each part needs those before it. Asking for the port's font or the metrics also makes the port current.
void VPainter::_UpdateFont(int16_t request)
{
    if (fFontDirty & kBuffer) {
        _MakeFontBuffer();
        fFontDirty &= ~kBuffer;
    }
    // A request for the buffer alone ends here and leaves the current port untouched.
    if (request == kBuffer)
        return;
    _UsePort();
    // This comes before Measure, which takes no font and so depends on the one set in the port.
    if (fFontDirty & kPortFont) {
        platform::SetTextStyle(_GetTextStyle());
        fFontDirty &= ~kPortFont;
    }
    // Metrics are measured only when asked for and out of date. Otherwise the bit stays set for a
    // later request.
    if (request & fFontDirty & kMetrics) {
        fFontBuffer->Measure();
        fFontDirty &= ~kMetrics;
    }
}

int16_t VPainter::GetFontAscent()
{
    _UpdateFont(kMetrics);
    return fFontBuffer->GetAscent();
}

int16_t VPainter::GetFontDescent()
{
    _UpdateFont(kMetrics);
    return fFontBuffer->GetDescent();
}

int16_t VPainter::GetFontHeight()
{
    _UpdateFont(kMetrics);
    // The sum is formed in int and then limited to the 16-bit range, so large metrics can't wrap
    // to a negative height.
    return Saturate<int16_t>(fFontBuffer->GetAscent() + fFontBuffer->GetDescent() + fFontBuffer->GetLeading());
}

double VPainter::GetTextWidth(const void* characters, int32_t count, CharSet charSet, double factor)
{
    if (count <= 0)
        return 0;
    _UpdateFont(kPortFont);
    // The temporary MacBytes lives until the end of this statement, long enough for the view into
    // it to be measured.
    return platform::TextWidth(MacBytes(characters, count, charSet).View()) * factor;
}

double VPainter::GetTextWidth(const VString& text)
{
    return GetTextWidth(text.LockAndGetCPointer(), text.GetLength(), text.GetCharSet());
}

double VPainter::GetTextWidth(unsigned char character, CharSet charSet)
{
    // In the two byte character sets the value is measured as text. In others it is taken as a
    // UTF-16 unit, so 0x41 is measured as u'A'.
    return charSet == CharSet::kMac || charSet == CharSet::kAnsi ? GetTextWidth(&character, 1, charSet)
                                                                 : GetTextWidth(char16_t{character});
}

double VPainter::GetTextWidth(char character, CharSet charSet)
{
    // The cast picks the unsigned overload. A plain char would call this method again without end.
    return GetTextWidth(static_cast<unsigned char>(character), charSet);
}

double VPainter::GetTextWidth(char16_t character, double factor)
{
    _UpdateFont(kBuffer);
    return fFontBuffer->GetUnicharWidth(character, *this) * factor;
}

int32_t VPainter::_GetLinesHeight(std::string_view bytes)
{
    // There is one more line than there are returns, so "a\rb" and "a\r" both count as two lines.
    return Saturate<int32_t>((std::count(bytes.begin(), bytes.end(), '\r') + 1) * GetFontHeight());
}

int32_t VPainter::GetTextLinesHeight(const VString& text)
{
    if (text.IsEmpty())
        return 0;
    _UpdateFont(kPortFont);
    return _GetLinesHeight(MacBytes(text).View());
}

// With `wrap`, `*width` is an input, the width to wrap to, and is left unchanged. Without it,
// `*width` is only a result. Empty text has no height.
void VPainter::GetTextBoxSize(const VString& text, int32_t* width, int32_t* height, bool wrap)
{
    if (!wrap)
        *width = 0;
    *height = 0;
    if (text.IsEmpty())
        return;
    _UpdateFont(kPortFont);
    // Wrapping is left to the host. If there is none, the height below counts only the returns in
    // the text.
    if (wrap && gGraphicsHost) {
        int16_t hostWidth = 0;
        int16_t hostHeight = 0;
        gGraphicsHost->GetTextBoxSize(text, &hostWidth, &hostHeight, Saturate<int16_t>(*width));
        *height = hostHeight;
        return;
    }
    const MacBytes bytes(text);
    *height = _GetLinesHeight(bytes.View());
    if (!wrap)
        *width = WidestLine(bytes.View());
}
