// A text, picture or BLOB field of the current record as a stream.
#pragma once

#include "core/streams/VMemoryStream.h"
#include "platform/memory/Handles.h"

/// Reading works on a copy, since the host may free its own bytes at any call. Writing collects the bytes and sets
/// the field when the stream is closed; what is not closed is dropped.
class VRecordStream : public VMemoryStream {
public:
    VRecordStream(int16_t table, int16_t field, bool virtualNumbers = false);

    /// kErrNotFound for an empty field, or one of another type.
    VError OpenReading() override;
    VError OpenWriting() override;
    /// Answers the code that was pending.
    VError CloseReading() override;
    /// kErrCannotClose when the field could not be set. Without `truncate` a picture or a BLOB gets the spare room
    /// too, as zeros.
    VError CloseWriting(bool truncate = true) override;
    /// A gap left by SetPos beyond the end is filled with zeros.
    VError PutData(const void* bytes, uint32_t count) override;
    VError GetData(void* bytes, uint32_t* count) override;
    VError SetSize(uint32_t size) override;

private:
    friend class VEngine;

    bool Attach(platform::OwnedHandle bytes);
    platform::OwnedHandle Detach();
    bool Resize(uint64_t capacity);
    static VError GrowthFailure(uint64_t capacity);
    bool SendToField();

    platform::OwnedHandle fHandle;
    int16_t fTable;
    int16_t fField;
    bool fVirtualNumbers;
    bool fIsWriting = false;
};
