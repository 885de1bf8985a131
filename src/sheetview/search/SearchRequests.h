// What a search looks for, and what a replacement puts in its place.
#pragma once

#include "core/strings/VString.h"
#include "model/styles/tbStyle.h"

struct tbSearchTextFlags {
    bool fActive = false;
    bool fFormulas = false; ///< Looks at the text of formulas instead of at values.
    bool fContains = false; ///< A part of the cell's text is enough.
};

/// Case and accents make no difference.
class tbSearchText : public VObject {
public:
    tbSearchText(const VString& find, tbSearchTextFlags flags);

    const VString& GetFindString() const { return fFind; }
    bool IsFormulas() const { return fFlags.fFormulas; }
    bool IsContains() const { return fFlags.fContains; }
    bool IsValid() const { return fFlags.fActive && !fFind.IsEmpty(); }

    /// A whole formula begins with "=": puts one in front of a find string that lacks it.
    void CompleteFormula();
    bool Matches(const VString& text) const;

private:
    VStr<255> fFind;
    tbSearchTextFlags fFlags;
};

class tbReplaceText : public tbSearchText {
public:
    tbReplaceText(const VString& find, const VString& replacement, tbSearchTextFlags flags);

    const VString& GetReplaceString() const { return fReplacement; }

private:
    VStr<255> fReplacement;
};

/// The parts of a style that count.
struct tbSearchStyleFlags {
    bool fActive = false;
    bool fFont = false;
    bool fSize = false;
    bool fFace = false;
    bool fEvenTextColor = false;
    bool fEvenBackColor = false;
    bool fOddTextColor = false;
    bool fOddBackColor = false;
    bool fNumericFormat = false;
    bool fStringFormat = false;
    bool fDateTimeFormat = false;
    bool fBooleanFormat = false;
    bool fPictureFormat = false;

    bool operator==(const tbSearchStyleFlags&) const = default;
};

class tbSearchStyle : public VObject {
public:
    tbSearchStyle(const tbStyle& style, tbSearchStyleFlags flags)
        : fStyle(style)
        , fFlags(flags)
    {
    }

    bool IsValid() const { return fFlags.fActive && fFlags != tbSearchStyleFlags{.fActive = true}; }
    /// Compares the flagged parts that this style sets with a cell's resolved style. The colours of the other parity
    /// are not looked at, but asking for those alone matches nothing.
    bool Matches(const tbStyle& style, bool evenRow) const;

protected:
    tbStyle fStyle;
    tbSearchStyleFlags fFlags;
};

class tbReplaceStyle : public tbSearchStyle {
public:
    tbReplaceStyle(const tbStyle& style, const tbStyle& replacement, tbSearchStyleFlags flags)
        : tbSearchStyle(style, flags)
        , fReplacement(replacement)
    {
    }

    /// `changed` becomes the style with the replacement's flagged parts. False when that is the same style.
    bool GetReplaceStyle(const tbStyle& style, tbStyle& changed) const;

private:
    tbStyle fReplacement;
};
