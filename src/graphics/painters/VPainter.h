// The one way in which anything is drawn: a port, with an origin, saved clips, a look, brushes and a font.
// Setters only record; the port gets what an operation needs when it needs it. Coordinates are 32-bit, relative to
// the origin, and clamped to 16 bits at the port. Every operation makes the painter's port the current one.
#pragma once

#include "core/strings/VString.h"
#include "graphics/look/LookTypes.h"
#include "graphics/painters/PaintTypes.h"
#include "platform/graphics/Ports.h"
#include "system/geometry/VRegion.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
struct TextStyle;
}

class IPlacedFrame;
class VFontBuffer;
class VIcon;
class VLookHandler;
class VPicture;

class VPainter : public VObject {
public:
    // Life, looks, ports, origins and clipping: VPainter.cpp

    /// With `ownsPortState`, attaching a port applies the standard settings, and detaching resets its pen and colours.
    explicit VPainter(platform::Port* port = nullptr, bool ownsPortState = true);
    VPainter(const VPainter&) = delete;
    VPainter& operator=(const VPainter&) = delete;
    ~VPainter() override;

    /// Fill and empty the look table, at the toolbox's start-up and shut-down. Init is defined with the looks.
    static void Init();
    static void DeInit();
    static bool IsAppearanceAvailable() { return true; }

    virtual bool IsPictureRecorder() const { return false; }
    virtual bool IsPrinterPainter() const { return false; }
    /// Lengths up to this many of the painter's units don't show where its drawing goes, as on paper printed at a small
    /// scale, so a gap that short may be closed. 0 unless set.
    int32_t GetUnseenLength() const { return fUnseenLength; }
    void SetUnseenLength(int32_t length) { fUnseenLength = length; }
    /// Only an off-screen painter has a size.
    virtual int32_t GetWidth() const { return 0; }
    virtual int32_t GetHeight() const { return 0; }

    /// Answers the previous look. Both Windows looks become kWindows, kParent is ignored, all others become kTheme.
    StdLook SetLook(StdLook look);
    StdLook GetLook() const { return fLook; }
    VLookHandler* GetLookHandler() const { return fLookHandler; }
    /// Has the look paint an interface part; if it declines, draws a plain box with the title.
    void StandardPaint(PaintMethod method, PaintStatus status, int32_t x, int32_t y, int32_t width, int32_t height,
                       const VString* title = nullptr, void* data = nullptr);

    /// Where drawing goes now: the attached port, or the off-screen buffer.
    platform::Port* GetPort() const { return fPort; }
    platform::Port* GetMainPort() const { return fMainPort; }
    /// Attaches another port, which may be null; the origin and all settings start afresh.
    void _InitPortRef(platform::Port* port);
    /// A counted bracket. The outermost one attaches the port (null: the same again) with the origin at (0, 0).
    void BeginPaint(platform::Port* port = nullptr);
    void EndPaint();
    /// Empties every stack, and puts the origin and the text angle back to 0. Colours, font and clip stay.
    virtual void Reset();

    void AddOffset(int32_t dx, int32_t dy);
    /// Undoes the last AddOffset, if there is one.
    void RestoreOffset();
    /// The origin in window coordinates, also while drawing off-screen.
    void GetOffset(int32_t& x, int32_t& y) const;
    /// A rectangle in the coordinates of GetPort().
    platform::Rect ToPortRect(int32_t x, int32_t y, int32_t width, int32_t height) const;
    platform::Rect ToPortRect(const VShape& shape) const;

    /// With `open`, the clip then becomes the whole port.
    void SaveClip(bool open = false);
    void RestoreClip();
    /// Without `intersect`, each of these replaces the clip.
    void ClipVRect(const VRect& rect, bool intersect = false);
    void ClipVRectInClip(const VRect& rect) { ClipVRect(rect, true); }
    void ClipVRegion(const VRegion& region, bool intersect = false);
    /// The region is in port coordinates.
    void ClipVRegionDirect(const VRegion& region, bool intersect = false);
    /// Clips to the frame, or to a part given in its content coordinates, whatever the origin is.
    void ClipFrame(const IPlacedFrame& frame, const VRect* part = nullptr, bool intersect = false);
    /// Tests the whole frame, whatever the part.
    bool FrameIsInClip(const IPlacedFrame& frame, const VRect* part = nullptr) const;
    bool VRectIsInClip(const VRect& rect) const;

    // Off-screen buffering: only VScreenPainter does any. Offset and clip pairs must not straddle the bracket.

    /// Sends drawing to a buffer of the frame's size. Buffers don't nest. The frame must outlive the bracket.
    virtual void BeginOffscreen(const IPlacedFrame* /*frame*/) {}
    /// Copies the buffer, or a part of it, to the window. With `keep`, drawing goes on in the buffer.
    virtual void EndOffscreen(bool /*keep*/ = false) {}
    virtual void EndOffscreen(const VRect& /*part*/, bool /*keep*/ = false) {}
    virtual void EndOffscreen(const VRegion& /*part*/, bool /*keep*/ = false) {}
    /// Drops the buffer without copying.
    virtual void ForgetOffscreen() {}
    bool IsOffscreen() const { return fPort != fMainPort; }
    /// The buffer's position in the window; (0, 0) without one.
    void GetOffscreenOffset(int32_t& x, int32_t& y) const;

    // Brushes: VPainterBrushes.cpp

    /// Black on white, solid one-pixel lines, copying, the standard text font.
    void StandardSettings();
    /// Rounded up to whole pixels, except on paper.
    void SetLineWidth(double width);
    void SetLineColor(RGBLong color);
    void SetLineStdColor(StdColor color);
    void SetLineStdPattern(PatternStyle style);
    void SetFillColor(RGBLong color);
    void SetFillStdColor(StdColor color);
    RGBLong GetFillColor() const { return fFillColor; }
    void SetFillPattern(const Pattern& pattern);
    void SetFillStdPattern(PatternStyle style);
    void GetFillPattern(Pattern& pattern) const { pattern = fFillPattern; }
    /// The erase colour is also the background of patterns.
    void SetEraseColor(RGBLong color);
    void SetEraseStdColor(StdColor color);
    RGBLong GetEraseColor() const { return fEraseColor; }
    /// Answers the previous mode. Takes effect only once a colour, pattern or width has been set as well.
    TransferMode SetDrawingTransferMode(TransferMode mode);
    /// The opacity with which this painter's pixels are blended onto another's. Answers the previous one.
    uint8_t SetAlphaBlend(uint8_t alpha);

    // Lines, rectangles and regions: VPainterShapes.cpp

    /// Covers both ends; a thick line is centred.
    void DrawVLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawVLineRel(int32_t x, int32_t y, int32_t dx, int32_t dy);
    void DrawVCorner(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    void DrawVCornerRel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2);
    /// Frames lie inside their shape.
    void FrameVRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void FrameVRect(const VRect& rect);
    void FrameVRegion(const VRegion& region);
    void FillVRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void FillVRect(const VRect& rect);
    /// Fills, then frames.
    void DrawVRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawVRect(const VRect& rect);
    void EraseVRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void EraseVRect(const VRect& rect);
    /// A grey and white checkerboard, which stands for no value.
    void FillVRectWithNullPattern(const VRect& rect);
    void InvertVRect(const VRect& rect);
    void InvertVRegion(const VRegion& region);
    /// Swaps white and the highlight colour.
    void HiliteVRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void HiliteVRegion(const VRegion& region);
    /// Lays a colour of the theme look over the pixels.
    void HiliteVRectUsingAlphaBlend(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha, StdColor color);
    void HiliteVRectUsingAlphaBlend(const VRect& rect, uint8_t alpha, StdColor color);
    /// Moves the rectangle's pixels, and leaves the port's background behind them.
    void ScrollVRect(const VRect* rect, int32_t dx, int32_t dy);
    /// Nothing is ever queued.
    void FlushCalls() {}

    // Fonts and measuring: VPainterFonts.cpp. Text is measured and drawn as Mac bytes.

    void SetFont(const VString& name);
    void GetFont(VString& name) const;
    void SetFontSize(double size, bool native = false);
    double GetFontSize() const { return fFontSize; }
    void SetFontFace(FaceBlock face);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    void SetFontUnderline(bool underline);
    /// Name, size and the whole face.
    void SetStdFont(StdFont font);
    void SaveFont();
    void RestoreFont();

    int16_t GetFontAscent();
    int16_t GetFontDescent();
    /// From one baseline to the next.
    int16_t GetFontHeight();
    /// None of the platform's fonts is one.
    bool IsSymbolFont() const { return false; }
    /// `count` is in characters; the width is multiplied by `factor`.
    double GetTextWidth(const void* characters, int32_t count, CharSet charSet, double factor = 1);
    double GetTextWidth(const VString& text);
    double GetTextWidth(unsigned char character, CharSet charSet);
    double GetTextWidth(char character, CharSet charSet);
    /// Cached for as long as the font stays.
    double GetTextWidth(char16_t character, double factor = 1);
    /// The size of the lines between carriage returns. With `wrap`, the host wraps them at `*width`, which stays.
    void GetTextBoxSize(const VString& text, int32_t* width, int32_t* height, bool wrap = false);
    /// The height that GetTextBoxSize gives a text that doesn't wrap, without measuring its lines.
    int32_t GetTextLinesHeight(const VString& text);

    // Text: VPainterText.cpp

    void SetTextColor(RGBLong color) { fTextColor = color; }
    void SetTextColor(uint8_t red, uint8_t green, uint8_t blue) { fTextColor = MakeRGBLong(red, green, blue); }
    void SetTextStdColor(StdColor color);
    /// Answers the previous mode. Only the first text after a port is attached, or after Reset, applies it.
    TransferMode SetTextTransferMode(TransferMode mode);
    /// The left end of the next baseline.
    void SetTextPos(double x, double y, bool native = false);
    void GetTextPos(double& x, double& y) const;
    /// Keeps whole pixels only.
    void SaveTextPos();
    void RestoreTextPos();

    /// Draws at the text position and, unless the text is rotated, moves it on. `factor` scales the text.
    void DrawText(const void* characters, int32_t count, CharSet charSet, double factor = 1);
    void DrawText(const VString& text);
    /// Never rotated. With `theme`: one Unicode line, shortened with an ellipsis, and centred vertically once more
    /// after the alignment, so that AlignStyle::kTop centres it.
    void DrawTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, int32_t x, int32_t y,
                     int32_t width, int32_t height, bool theme = false);
    void DrawTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, const VRect& box,
                     bool theme = false);
    /// Lines between carriage returns, cut at the box (wrapped on paper). With `wrap`, the host wraps and draws
    /// them, and the angle is ignored.
    void DrawTextBoxMultiLines(const VString& text, AlignStyle horizontal, AlignStyle vertical, const VRect& box,
                               bool wrap = false);

    // Rotated text: VPainterRotatedText.cpp

    /// In degrees, counterclockwise. Boxes turn by 90, -90 and 180 only.
    void SetTextAngle(float angle) { fTextAngle = angle; }
    bool TextIsRotated() const { return fTextAngle != 0; }
    bool TextIs90CW() const { return fTextAngle == -90; }
    bool TextIs90CCW() const { return fTextAngle == 90; }
    bool TextIs180() const { return fTextAngle == 180; }
    bool TextIsHorizontal() const { return !TextIsRotated() || TextIs180(); }

    // Icons, pictures and pixels: VPainterPictures.cpp

    void DrawVIcon(const VIcon& icon, IconState state = IconState::kNormal);
    void DrawVIconGray(const VIcon& icon) { DrawVIcon(icon, IconState::kDimmed); }
    void DrawVIconShadow(const VIcon& icon) { DrawVIcon(icon, IconState::kLightened); }
    /// Draws the picture in its frame, as its drawing mode says.
    void DrawVPicture(const VPicture& picture, double zoom = 1);
    /// Where the picture and its frame lie on the port.
    void _MakePictureRect(const VPicture& picture, LongRect& pictureRect, LongRect& frameRect, double zoom = 1) const;
    /// In the window's bottom right corner, whatever the position; while off-screen, when the buffer is copied back.
    void DrawGrowIcon(int32_t x = 0, int32_t y = 0);
    /// Copies this painter's pixels onto another painter, scaling them to fit.
    void PixelsToPainter(const VRect& from, VPainter& destination, const VRect& to, TransferMode mode);

protected:
    struct Offset {
        int32_t fX = 0;
        int32_t fY = 0;
    };

    /// Leaves the port with a normal pen, black on white; with `forget`, the painter then has none.
    void _DeInitPortRef(bool forget);
    /// Forgets a port of the painter's own, and makes the front window's port the current one.
    void _LeaveOwnPort();
    /// Nothing is known any longer of the brushes, colours and font that the port holds.
    void _ForgetInstalledState();
    void _DrawGrowIconNow();

    platform::Port* fPort = nullptr;
    platform::Port* fMainPort = nullptr;
    Offset fOrigin;
    Offset fOffscreenOffset;
    bool fGrowIconPending = false;
    /// The block of tiles of the last tiled picture, for the next paint.
    platform::OwnedPort fTileBlock;

private:
    /// What no longer matches the chosen font; also what _UpdateFont is asked for.
    enum FontPart : int16_t { kBuffer = 1, kPortFont = 2, kMetrics = 4, kWholeFont = 7 };
    static constexpr int16_t kFontNotLookedUp = -1;

    struct SavedFont {
        int16_t fNumber = 0;
        double fSize = 0;
        FaceBlock fFace;
    };

    /// An empty stack gives zeros.
    template <class T>
    static T PopOrZero(std::vector<T>& stack)
    {
        if (stack.empty())
            return {};
        T top = std::move(stack.back());
        stack.pop_back();
        return top;
    }

    void _UsePort() const;
    bool _MeetsClip(const platform::Rect& rect) const;
    void _SetClip(const platform::Region& clip, bool intersect);
    LongRect _ToLongRect(int32_t x, int32_t y, int32_t width, int32_t height) const;
    platform::Rect _FrameRectOnPort(const IPlacedFrame& frame, const VRect* part) const;
    platform::Region _ToPortRegion(const VRegion& region) const;

    int32_t _GetPenSize() const;
    void _InstallForeground(RGBLong color);
    void _InstallPen(RGBLong color, const Pattern& pattern);
    void _UpdateLineBrush();
    void _UpdateFillBrush();
    void _UpdateEraseBrush();
    void _SetPenFraction(int16_t denominator);
    void _DrawSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

    void _SetFaceBit(uint8_t bit, bool on);
    int16_t _GetFontNumber();
    void _UpdateFont(int16_t request);
    void _MakeFontBuffer();
    platform::TextStyle _GetTextStyle();

    void _UpdateTextBrush();
    void _DrawScaledRun(std::string_view bytes, double factor);
    void _DrawThemeTextBox(const VString& text, AlignStyle horizontal, AlignStyle vertical, const LongRect& box);
    void _DrawPlainTextBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical, LongRect box);
    int32_t _GetLinesHeight(std::string_view bytes);
    void _TransparentTextBox(std::string_view bytes, LongRect box, int16_t justification);

    struct RotatedText;
    RotatedText _PrepareForDrawingRotatedText(const LongRect& area);
    void _FinishDrawingRotatedText(const RotatedText& text, int64_t x, int64_t y);
    void _DrawRotatedBox(std::string_view bytes, const LongRect& layout, const LongRect& shown, int16_t justification,
                         int64_t x, int64_t y);
    void _DrawRotatedRun(std::string_view bytes);
    void _DrawSidewaysBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical, const LongRect& box,
                          int32_t textHeight);
    void _DrawUpsideDownBox(std::string_view bytes, AlignStyle horizontal, AlignStyle vertical, const LongRect& box,
                            int32_t textHeight);

    int32_t fPaintCount = 0;
    bool fOwnsPortState;
    StdLook fLook = StdLook::kTheme;
    VLookHandler* fLookHandler;
    std::vector<Offset> fOffsetStack;
    std::vector<platform::Region> fClipStack;

    int32_t fUnseenLength = 0;
    double fLineWidth = 1;
    RGBLong fLineColor = kNoColor;
    RGBLong fFillColor = kNoColor;
    RGBLong fEraseColor = kNoColor;
    Pattern fLinePattern{};
    Pattern fFillPattern{};
    TransferMode fDrawingMode = TransferMode::kCopy;
    uint8_t fAlpha = 255;
    bool fLineDirty = true;
    bool fFillDirty = true;
    std::optional<RGBLong> fInstalledForeground;

    VStr<80> fFontName;
    int16_t fFontNumber = kFontNotLookedUp;
    FaceBlock fFace;
    double fFontSize = -1;
    int16_t fFontDirty = kWholeFont;
    std::unique_ptr<VFontBuffer> fFontBuffer;
    std::vector<SavedFont> fFontStack;

    RGBLong fTextColor = kNoColor;
    TransferMode fTextMode = TransferMode::kCopy;
    bool fTextModePending = true;
    double fTextX = 0;
    double fTextY = 0;
    float fTextAngle = 0;
    std::vector<Offset> fTextPosStack;
};

/// Draws Mac bytes at a point of the current port, in that port's own font and colour.
void myDrawTextNativeAt(const unsigned char* bytes, int32_t count, int32_t x, int32_t y);
