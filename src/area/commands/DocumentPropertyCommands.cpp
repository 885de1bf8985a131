// The commands that reach the document as a whole: its size, its picture count, whether formulas may only call the
// allowed host names, its modified mark, and the record of what it says about itself.
#include "area/tbAreaCommandContext.h"
#include "model/document/tbDocInfo.h"
#include "model/pictures/tbPictureList.h"

namespace {

using enum TBLanguageErrorKind;

enum DocumentProperty : int32_t {
    kColumnCount = 0,
    kRowCount = 1,
    kPictureCount = 2,
    kNoExternalCall = 3,
    kModified = 4,
};

constexpr int32_t kLongestInfoText = 255;
constexpr int32_t kLongestNote = 32000;

VStr<kLongestInfoText> Cut(const VString& text)
{
    return VStr<kLongestInfoText>(text);
}

} // namespace

void tbPackage::tbSetDocumentProperty(AreaRef area, int32_t property, int32_t value)
{
    const tbAreaCommandContext view(this, area);
    switch (property) {
    case kColumnCount:
    case kRowCount: {
        const bool columns = property == kColumnCount;
        view.Require(value >= 0 && value <= kMostSheetLines, columns ? kBadColumn : kBadRow);
        // An edit in a column or row that goes would otherwise be lost with it.
        view->EndInput(false);
        if (columns)
            view->SetCellColCount(value, true);
        else
            view->SetCellRowCount(value, true);
        // A ninth digit has no room in headers made for eight.
        if (!columns)
            view->FitRowHeadersToCount();
        view->CheckRedraw();
        break;
    }
    case kPictureCount: view->ThrowError(kReadOnlyProperty); break;
    case kNoExternalCall:
        view->SetNoExternalCall(value != 0);
        view->SetDirtyDocument(true);
        break;
    case kModified: view->SetDirtyDocument((value & 0xFF) != 0); break;
    default: view->ThrowError(kBadProperty);
    }
}

int32_t tbPackage::tbGetDocumentProperty(AreaRef area, int32_t property)
{
    const tbAreaCommandContext view(this, area);
    switch (property) {
    case kColumnCount: return view->GetCellColCount();
    case kRowCount: return view->GetCellRowCount();
    case kPictureCount: return view->GetPictureList().GetCount();
    case kNoExternalCall: return view->GetNoExternalCall() ? 1 : 0;
    case kModified: return view->IsDirtyDocument() ? 1 : 0;
    default: view->ThrowError(kBadProperty); return 0;
    }
}

void tbPackage::tbSetDocumentInfo(AreaRef area, const VString& title, const VString& subject, const VString& author,
                                  const VString& company, const VString& note)
{
    const tbAreaCommandContext view(this, area);
    // A new record is stamped now, so the set renews the creation stamp as well as the modification stamp.
    tbDocInfo info;
    info.SetTitle(title);
    info.SetSubject(subject);
    info.SetAuthor(author);
    info.SetCompany(company);
    info.SetNote(note);
    view->SetDocInfo(info);
}

void tbPackage::tbGetDocumentInfo(AreaRef area, VString& title, VString& subject, VString& author, VString& company,
                                  VString& note, DateBlock& created, int32_t& createdAt, DateBlock& modified,
                                  int32_t& modifiedAt)
{
    const tbAreaCommandContext view(this, area);
    const tbDocInfo info = view->GetDocInfo();
    title = Cut(info.GetTitle());
    subject = Cut(info.GetSubject());
    author = Cut(info.GetAuthor());
    company = Cut(info.GetCompany());
    note = info.GetNote();
    if (note.GetLength() > kLongestNote)
        note.SetLength(kLongestNote);
    info.GetCreationDate().ToDate(created);
    createdAt = info.GetCreationTime().GetLong();
    info.GetModificationDate().ToDate(modified);
    modifiedAt = info.GetModificationTime().GetLong();
}
