// What a document adds to the printer's own settings: margins, header and footer texts, repeated rows and columns,
// print ranges and a few switches. A plain value. Paper, scale and job are the print session's.
#pragma once

#include "core/values/VValue.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbStyle.h"

#include <array>
#include <memory>

class VDate;
class VHour;

/// Numbered as the language commands do.
enum class tbPrintText : int32_t { kTopLeft = 1, kTopCenter, kTopRight, kBottomLeft, kBottomCenter, kBottomRight };

/// What the escapes of a header or footer text stand for.
struct tbPageFacts {
    const VString& fTitle; ///< #F
    int32_t fPage;         ///< #p
    int32_t fPageCount;    ///< #P
    const VDate& fDate;    ///< #d, #D and #*
    const VHour& fTime;    ///< #H and #h
};

class tbPrintSettings : public VObject {
public:
    /// In pixels, at 72 to the inch.
    int16_t GetLeftMargin() const { return fLeftMargin; }
    int16_t GetTopMargin() const { return fTopMargin; }
    int16_t GetRightMargin() const { return fRightMargin; }
    int16_t GetBottomMargin() const { return fBottomMargin; }
    void SetLeftMargin(int16_t margin) { fLeftMargin = margin; }
    void SetTopMargin(int16_t margin) { fTopMargin = margin; }
    void SetRightMargin(int16_t margin) { fRightMargin = margin; }
    void SetBottomMargin(int16_t margin) { fBottomMargin = margin; }

    /// Printed on every page; none when `first` is 0. They don't follow insertions and deletions.
    void GetRepeatedRows(int32_t& first, int32_t& last) const { std::tie(first, last) = fRepeatedRows; }
    void GetRepeatedCols(int32_t& first, int32_t& last) const { std::tie(first, last) = fRepeatedCols; }
    void SetRepeatedRows(int32_t first, int32_t last) { fRepeatedRows = {first, last}; }
    void SetRepeatedCols(int32_t first, int32_t last) { fRepeatedCols = {first, last}; }

    /// The row and column headers are printed.
    bool GetHeaders() const { return fHeaders; }
    void SetHeaders(bool on) { fHeaders = on; }
    bool GetCentered() const { return fCentered; }
    void SetCentered(bool on) { fCentered = on; }
    /// Each print range ends with its last printable cell.
    bool GetCompact() const { return fCompact; }
    void SetCompact(bool on) { fCompact = on; }
    /// A rule parts the header and footer texts from the cells.
    bool GetBorder() const { return fBorder; }
    void SetBorder(bool on) { fBorder = on; }
    bool GetGrid() const { return fGrid; }
    void SetGrid(bool on) { fGrid = on; }

    /// That of the header and footer texts.
    const tbStyle& GetStyle() const { return fStyle; }
    void SetStyle(const tbStyle& style) { fStyle = style; }

    /// Without any, the whole document is printed.
    const tbRangeList& GetRanges() const { return fRanges; }
    tbRangeList& GetRanges() { return fRanges; }
    void AddRange(const tbRange& range) { fRanges.Add(range); }
    void ClearRanges() { fRanges.Destroy(ListDestroy::kDestroy); }
    void InsertRows(int32_t first, int32_t count) { fRanges.InsertRows(first, count); }
    void InsertCols(int32_t first, int32_t count) { fRanges.InsertCols(first, count); }
    void DelRows(int32_t first, int32_t count) { fRanges.DelRows(first, count); }
    void DelCols(int32_t first, int32_t count) { fRanges.DelCols(first, count); }

    /// An empty text is none. Getting empties `text` and answers false for none; computing expands the escapes.
    bool GetText(tbPrintText place, VString& text) const;
    void SetText(tbPrintText place, const VString& text);
    bool ComputeText(tbPrintText place, VString& text, const tbPageFacts& facts) const;
    /// Some text holds the escape of the page count.
    bool NeedsPageCount() const;
    /// One line of the style's font, or 0 without a text.
    int32_t GetHeaderHeight(const tbTabulon* view, VPainter* painter) const;
    int32_t GetFooterHeight(const tbTabulon* view, VPainter* painter) const;

    void ToStream(VStream* stream) const;
    /// Throws kNewerVersion, and then stays as it was.
    void FromStream(VStream* stream);

private:
    static constexpr int16_t kDefaultMargin = 16;
    static constexpr size_t kTextsInBand = 3;

    static void _Compute(VString& text, const tbPageFacts& facts);
    static size_t IndexOf(tbPrintText place) { return static_cast<size_t>(place) - 1; }
    bool HasText(size_t index) const;
    int32_t GetBandHeight(tbPrintText first, const tbTabulon* view, VPainter* painter) const;

    tbStyle fStyle;
    tbRangeList fRanges;
    std::array<std::shared_ptr<const VValue>, 2 * kTextsInBand> fTexts; ///< Never changed, so copies share them.
    int16_t fLeftMargin = kDefaultMargin;
    int16_t fTopMargin = kDefaultMargin;
    int16_t fRightMargin = kDefaultMargin;
    int16_t fBottomMargin = kDefaultMargin;
    std::pair<int32_t, int32_t> fRepeatedCols;
    std::pair<int32_t, int32_t> fRepeatedRows;
    bool fHeaders = false;
    bool fCentered = false;
    bool fCompact = false;
    bool fBorder = true;
    bool fGrid = true;
};
