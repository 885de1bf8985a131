// What the four lists that styles refer to by id share: font names, custom formats, input filters and style sheets.
// Records are kept by ascending id. Texts are compared as VString does it, without regard to case.
#pragma once

#include "core/containers/VSortedListOf.h"

class VArrayString;
class VArrayValue;
class VStream;
class VString;

/// An id and a text of at most `kCapacity` characters; a longer one is cut.
template <int32_t kCapacity>
class tbNamedRecord {
public:
    static constexpr int32_t kMaxLength = kCapacity;

    tbNamedRecord() = default;
    tbNamedRecord(uint16_t id, const VString& text);

    uint16_t GetID() const { return fID; }
    void GetString(VString& text) const;
    void SetString(const VString& text);
    void GetName(VString& name) const { GetString(name); }
    void SetName(const VString& name) { SetString(name); }
    bool Matches(const VString& text) const;

    void ToStream(VStream* stream) const;
    void FromStream(VStream* stream);

private:
    uint16_t fID = 0;
    char16_t fBlock[kCapacity + 2] = {}; ///< The length, the characters, then zeros.
};

/// New ids count up from `kFirstID`; a deleted one comes back only when the counter has run through all the others.
/// `kAbsent` is the id that means "none".
template <class Record, uint16_t kFirstID, uint16_t kAbsent>
class tbNamedList : public VSortedListOf<Record> {
public:
    static constexpr uint16_t kNotFound = kAbsent;

    /// Null for an unknown id. Valid until the list next changes its count; nothing is locked.
    const Record* FindRecord(uint16_t id) const;
    Record* FindRecord(uint16_t id);
    /// The lowest id with that text.
    uint16_t FindText(const VString& text) const;
    /// The id of an equal text, or else of a new record; `kNotFound` when every id is taken.
    uint16_t AddText(const VString& text);

    // These three answer false, and change nothing, for an unknown id.
    bool GetText(uint16_t id, VString& text) const;
    bool SetText(uint16_t id, const VString& text);
    bool DeleteID(uint16_t id);

    /// Sizes the arrays to the list, and fills them in its order.
    void GetTexts(VArrayString& texts, VArrayValue* ids = nullptr) const;
    void ResetInternalCounter() { fNextID = kFirstID; }

    void ToStream(VStream* stream) const;
    /// Adds to the records that are there, up to the stream's first error. Throws for a newer version.
    void FromStream(VStream* stream);

    CompareResult CompareData(const Record* first, const Record* second) const override;
    /// The key is a `uint16_t` id.
    CompareResult CompareWithData(const Record* record, const void* key) const override;

protected:
    /// The caller unlocks the list, unless the answer is null.
    Record* LockAndFind(uint16_t id) const { return this->LockAndGetNth(this->FindWithData(&id)); }

private:
    uint16_t TakeID();

    uint16_t fNextID = kFirstID;
};
