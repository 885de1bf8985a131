/*
 * Keeps header and footer texts as shared values, expands their # escapes from the facts of a
 * page, measures the two bands and streams the settings. A text goes from its slot through GetText
 * into the caller's string, where ComputeText then expands it. ToStream and FromStream must handle
 * the fields in the same order, since the stream carries no names for them.
 */
#include "model/printing/tbPrintSettings.h"

#include "core/streams/VStream.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "graphics/painters/VPainter.h"
#include "model/LanguageError.h"

namespace {

constexpr int16_t kVersion = 1;
constexpr int32_t kNoText = 0;
constexpr char16_t kEscape = u'#';

/// Empty for a letter that stands for nothing.
VText Expand(char16_t letter, const tbPageFacts& facts)
{
    VText text;
    switch (letter) {
    case u'p': text.FromLong(facts.fPage); break;
    case u'P': text.FromLong(facts.fPageCount); break;
    case u'F': text = facts.fTitle; break;
    case u'd': text.FromDate(facts.fDate, DateFormat{2}); break;
    case u'D': text.FromDate(facts.fDate, DateFormat{3}); break;
    case u'*': text.FromDate(facts.fDate, DateFormat{7}); break;
    case u'H': text.FromHour(facts.fTime, HourFormat{1}); break;
    case u'h': text.FromHour(facts.fTime, HourFormat{2}); break;
    }
    return text;
}

} // namespace

bool tbPrintSettings::HasText(size_t index) const
{
    // The checked at() comes first and throws for a place outside 1 to 6. Place 0 wraps to the
    // largest size_t in IndexOf and is caught as well.
    return fTexts.at(index) && !fTexts[index]->IsNull();
}

bool tbPrintSettings::GetText(tbPrintText place, VString& text) const
{
    text.Clear();
    if (!HasText(IndexOf(place)))
        return false;
    text.FromValue(*fTexts[IndexOf(place)]);
    return true;
}

void tbPrintSettings::SetText(tbPrintText place, const VString& text)
{
    // The slot gets a new clone and the old value stays untouched, so copies of these settings
    // that share it keep their text.
    fTexts.at(IndexOf(place)) = text.IsEmpty() ? nullptr : text.Clone();
}

bool tbPrintSettings::ComputeText(tbPrintText place, VString& text, const tbPageFacts& facts) const
{
    if (!GetText(place, text))
        return false;
    _Compute(text, facts);
    return true;
}

/// What an escape brings in is never expanded again.
void tbPrintSettings::_Compute(VString& text, const tbPageFacts& facts)
{
    const std::u16string pattern = text.ToUTF16();
    std::u16string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // For a # at the very end, pattern[i + 1] is the null that std::u16string guarantees
        // there, and Expand answers empty for it. On page 2 of 5, "#p/#P" gives "2/5", and "##p"
        // gives "#2", because the first # is kept as it stands.
        const VText replacement = pattern[i] == kEscape ? Expand(pattern[i + 1], facts) : VText();
        if (replacement.IsEmpty()) {
            result += pattern[i];
        } else {
            result += replacement.ToUTF16();
            ++i;
        }
    }
    text.FromUTF16(result);
}

bool tbPrintSettings::NeedsPageCount() const
{
    return std::any_of(fTexts.begin(), fTexts.end(), [](const auto& value) {
        // The kind is checked before the cast because FromStream stores whatever value the stream
        // gives.
        return value && value->GetValueKind() == kValueString
               && static_cast<const VString&>(*value).ToUTF16().find(u"#P") != std::u16string::npos;
    });
}

int32_t tbPrintSettings::GetBandHeight(tbPrintText first, const tbTabulon* view, VPainter* painter) const
{
    const size_t left = IndexOf(first);
    // The places of a band are neighbours: kTopLeft covers indexes 0 to 2, kBottomLeft 3 to 5.
    // Without a text the painter isn't touched.
    if (!HasText(left) && !HasText(left + 1) && !HasText(left + 2))
        return 0;
    tbStyle complete;
    fStyle.PrepareStyle(view, complete, true, false);
    painter->SaveFont();
    complete.GetFont().DoSetFont(view, painter, false);
    const int32_t height = painter->GetFontHeight();
    painter->RestoreFont();
    return height;
}

int32_t tbPrintSettings::GetHeaderHeight(const tbTabulon* view, VPainter* painter) const
{
    return GetBandHeight(tbPrintText::kTopLeft, view, painter);
}

int32_t tbPrintSettings::GetFooterHeight(const tbTabulon* view, VPainter* painter) const
{
    return GetBandHeight(tbPrintText::kBottomLeft, view, painter);
}

void tbPrintSettings::ToStream(VStream* stream) const
{
    for (const int16_t word : {kVersion, fLeftMargin, fTopMargin, fRightMargin, fBottomMargin})
        stream->PutWord(word);
    for (const bool flag : {fBorder, fHeaders, fGrid, fCentered, fCompact})
        stream->PutByte(flag);
    for (const auto& [first, last] : {fRepeatedRows, fRepeatedCols}) {
        stream->PutLong(first);
        stream->PutLong(last);
    }
    fRanges.ToStream(stream);
    fStyle.ToStream(stream, true);
    for (const auto& text : fTexts) {
        if (text)
            stream->PutValue(*text, true);
        else
            stream->PutLong(kNoText);
    }
}

void tbPrintSettings::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    // Everything is read into a new object that is assigned at the end, so a throw on the way
    // changes nothing here. The new object also starts with no ranges, which matters because
    // tbRangeList::FromStream appends.
    tbPrintSettings read;
    for (int16_t* margin : {&read.fLeftMargin, &read.fTopMargin, &read.fRightMargin, &read.fBottomMargin})
        *margin = stream->GetWord();
    for (bool* flag : {&read.fBorder, &read.fHeaders, &read.fGrid, &read.fCentered, &read.fCompact})
        *flag = stream->GetByte() != 0;
    for (auto* lines : {&read.fRepeatedRows, &read.fRepeatedCols}) {
        lines->first = stream->GetLong();
        lines->second = stream->GetLong();
    }
    read.fRanges.FromStream(stream);
    read.fStyle.FromStream(stream, true);
    for (auto& text : read.fTexts)
        text = stream->GetValue();
    *this = read;
}
