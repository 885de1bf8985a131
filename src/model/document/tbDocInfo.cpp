/*
 * Fills, stamps, writes and reads a document's description. One private template walks the nine
 * fields, so that clearing, writing and reading share a single order.
 */
#include "model/document/tbDocInfo.h"

#include "core/streams/VStream.h"
#include "model/LanguageError.h"

namespace {

constexpr int16_t kVersion = 1;

} // namespace

/// In the stored order.
template <class Self, class Visit>
void tbDocInfo::VisitFields(Self& info, Visit visit)
{
    for (auto* text : {&info.fTitle, &info.fSubject, &info.fAuthor, &info.fCompany, &info.fNote})
        visit(*text);
    visit(info.fCreationDate);
    visit(info.fCreationTime);
    visit(info.fModificationDate);
    visit(info.fModificationTime);
}

void tbDocInfo::New()
{
    VisitFields(*this, [](VValue& field) { field.Clear(); });
    Save();
    // Creation copies the stamp that Save has just made, so the two moments of a new document are
    // equal.
    fCreationDate = fModificationDate;
    fCreationTime = fModificationTime;
}

void tbDocInfo::Save()
{
    fModificationDate.FromToday();
    fModificationTime.FromNow();
}

void tbDocInfo::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    VisitFields(*this, [&](const VValue& field) { stream->PutValue(field); });
}

void tbDocInfo::FromStream(VStream* stream)
{
    const int16_t version = stream->GetWord();
    CheckStoredVersion(version, kVersion);
    // An older version that passes the check reads no field, and the members keep what they held.
    if (version == kVersion)
        VisitFields(*this, [&](VValue& field) { stream->GetValue(field); });
}
