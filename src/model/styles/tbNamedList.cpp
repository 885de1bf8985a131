/*
 * Keeps texts under 16-bit ids, so that a style can hold a number in place of a name or pattern.
 * Records lie in ascending id, which makes a lookup by id a binary search, while a lookup by text
 * walks the list. Adding a text looks for it first, and only a new one takes an id from the
 * counter. The counter is stored ahead of the records, and loading reads both back in that order.
 */
#include "model/styles/tbNamedList.h"

#include "core/streams/VStream.h"
#include "core/values/VArrayString.h"
#include "model/LanguageError.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyleSheetList.h"

#include <utility>

namespace {

constexpr int16_t kVersion = 1;

/// The ids above mean "unset", or name the fixed styles.
constexpr uint16_t kLastID = kPrinterStyleID - 1;

CompareResult CompareIDs(uint16_t first, uint16_t second)
{
    return (first > second) - (first < second);
}

} // namespace

template <int32_t kCapacity>
tbNamedRecord<kCapacity>::tbNamedRecord(uint16_t id, const VString& text)
    : fID(id)
{
    SetString(text);
}

template <int32_t kCapacity>
void tbNamedRecord<kCapacity>::GetString(VString& text) const
{
    text.FromUTF16({fBlock + 1, fBlock[0]});
}

template <int32_t kCapacity>
void tbNamedRecord<kCapacity>::SetString(const VString& text)
{
    VStrInMem(fBlock, kCapacity, true).FromVString(text);
    // ToStream writes the whole block, so what is left of a longer earlier text must be blanked,
    // or it would be stored too.
    std::fill(fBlock + 1 + fBlock[0], std::end(fBlock), 0);
}

template <int32_t kCapacity>
bool tbNamedRecord<kCapacity>::Matches(const VString& text) const
{
    // A text is kept cut to the capacity, so it is compared cut as well: else a long one would never be found.
    VStr<kCapacity> own;
    GetString(own);
    return own == VStr<kCapacity>(text);
}

template <int32_t kCapacity>
void tbNamedRecord<kCapacity>::ToStream(VStream* stream) const
{
    stream->PutWord(static_cast<int16_t>(fID));
    stream->PutWords(fBlock, std::ssize(fBlock));
}

template <int32_t kCapacity>
void tbNamedRecord<kCapacity>::FromStream(VStream* stream)
{
    fID = stream->GetWord();
    int32_t count = std::ssize(fBlock);
    stream->GetWords(fBlock, &count);
    // The length comes from the stream: a stored 500 in a record of capacity 40 becomes 40, which
    // keeps GetString and the fill below from running past the text's room.
    fBlock[0] = std::min<char16_t>(fBlock[0], kCapacity);
    std::fill(fBlock + 1 + fBlock[0], std::end(fBlock), 0);
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
const Record* tbNamedList<Record, kFirstID, kAbsent>::FindRecord(uint16_t id) const
{
    const std::span<const Record> records = this->Items();
    // The search is right only while ids ascend, the order that CompareData gives. The result
    // points into the list's own items, so do not keep it across an add or a delete.
    const auto found = std::ranges::lower_bound(records, id, {}, &Record::GetID);
    return found != records.end() && found->GetID() == id ? &*found : nullptr;
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
Record* tbNamedList<Record, kFirstID, kAbsent>::FindRecord(uint16_t id)
{
    return const_cast<Record*>(std::as_const(*this).FindRecord(id));
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
uint16_t tbNamedList<Record, kFirstID, kAbsent>::FindText(const VString& text) const
{
    for (const Record& record : this->Items()) {
        if (record.Matches(text))
            return record.GetID();
    }
    return kNotFound;
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
uint16_t tbNamedList<Record, kFirstID, kAbsent>::AddText(const VString& text)
{
    uint16_t id = FindText(text);
    // TakeID runs only for a text that is not there yet. With no id left, nothing is added and the
    // caller gets kNotFound.
    if (id == kNotFound && (id = TakeID()) != kNotFound)
        this->Add(Record(id, text));
    return id;
}

/// A counter that has run out, or that was stored wrongly, must not give an id that is taken or reserved.
template <class Record, uint16_t kFirstID, uint16_t kAbsent>
uint16_t tbNamedList<Record, kFirstID, kAbsent>::TakeID()
{
    // One try for each id of the range, so a full list ends the loop. With kFirstID 256 and a
    // stored counter of 0 the search starts at 256; if that is taken, 257 is given and the counter
    // stays at 258.
    for (int32_t tries = kLastID - kFirstID + 1; tries > 0; --tries) {
        if (fNextID < kFirstID || fNextID > kLastID)
            fNextID = kFirstID;
        if (const uint16_t id = fNextID++; !FindRecord(id))
            return id;
    }
    return kNotFound;
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
bool tbNamedList<Record, kFirstID, kAbsent>::GetText(uint16_t id, VString& text) const
{
    const Record* record = FindRecord(id);
    // An unknown id leaves the caller's text as it was.
    if (record)
        record->GetString(text);
    return record;
}

// The id stays, so styles that hold it follow the new text. Other records are not checked for the
// same text; FindText answers the first match, which is the lowest id.
template <class Record, uint16_t kFirstID, uint16_t kAbsent>
bool tbNamedList<Record, kFirstID, kAbsent>::SetText(uint16_t id, const VString& text)
{
    Record* record = FindRecord(id);
    if (record)
        record->SetString(text);
    return record;
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
bool tbNamedList<Record, kFirstID, kAbsent>::DeleteID(uint16_t id)
{
    const int32_t position = this->FindWithData(&id);
    this->DeleteNth(position, ListDestroy::kDestroy);
    return position > 0;
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
void tbNamedList<Record, kFirstID, kAbsent>::GetTexts(VArrayString& texts, VArrayValue* ids) const
{
    texts.SetCount(this->GetCount());
    if (ids)
        ids->SetCount(this->GetCount());

    VStr<Record::kMaxLength> text;
    int32_t position = 0;
    for (const Record& record : this->Items()) {
        record.GetString(text);
        // The increment here also sets the position for the id below, so a text and its id share
        // one position, counted from 1.
        texts.FromString(text, ++position);
        if (ids)
            ids->FromLong(record.GetID(), position);
    }
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
void tbNamedList<Record, kFirstID, kAbsent>::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutWord(static_cast<int16_t>(fNextID));
    stream->PutLong(this->GetCount());
    for (const Record& record : this->Items())
        record.ToStream(stream);
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
void tbNamedList<Record, kFirstID, kAbsent>::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    const uint16_t nextID = stream->GetWord();
    if (stream->GetLastError() == kNoError)
        fNextID = nextID;

    // The list is not emptied first. A stream error ends the loop and keeps the records read
    // before it; a count of zero or less reads none.
    for (int32_t left = stream->GetLong(); left > 0; --left) {
        Record record;
        record.FromStream(stream);
        if (stream->GetLastError() != kNoError)
            break;
        // Styles name a record by its id, so a damaged document's second record of an id would make their text
        // depend on the order of the list: the first one stays.
        if (!FindRecord(record.GetID()))
            this->Add(record);
    }
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
CompareResult tbNamedList<Record, kFirstID, kAbsent>::CompareData(const Record* first, const Record* second) const
{
    return CompareIDs(first->GetID(), second->GetID());
}

template <class Record, uint16_t kFirstID, uint16_t kAbsent>
CompareResult tbNamedList<Record, kFirstID, kAbsent>::CompareWithData(const Record* record, const void* key) const
{
    // The key must point to a uint16_t, as the one from DeleteID does.
    return CompareIDs(record->GetID(), *static_cast<const uint16_t*>(key));
}

// The member bodies are defined in this source file, so a further capacity or list needs its own
// line here, or its users fail to link.
template class tbNamedRecord<40>;
template class tbNamedRecord<60>;
template class tbNamedList<tbStyleSheet, 1, kIDUnset>;
template class tbNamedList<tbCustomFormat, tbFormat::kFirstCustom, 0>;
template class tbNamedList<tbFontName, 1, 0>;
template class tbNamedList<tbInputFilter, 1, 0>;
