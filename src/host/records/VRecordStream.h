// A text, picture or BLOB field of the current record as a stream.
#pragma once

#include "core/streams/VMemoryStream.h"
#include "platform/memory/Handles.h"

/// Reading uses the host's own bytes, so the record must stay current meanwhile. Writing collects the bytes and
/// sets the field when the stream is closed.
class VRecordStream : public VMemoryStream {
public:
    VRecordStream(int16_t table, int16_t field, bool virtualNumbers = false);
    /// What was written and not closed is dropped.
    ~VRecordStream() override;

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

    void Attach(platform::Handle bytes);
    void Detach();
    bool Resize(uint64_t capacity);
    bool SendToField();

    platform::Handle fHandle = nullptr;
    uint32_t fCapacity = 0;
    int16_t fTable;
    int16_t fField;
    bool fVirtualNumbers;
    bool fIsWriting = false;
};
