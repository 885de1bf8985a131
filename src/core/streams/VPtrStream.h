// A read-only stream over a block that its caller owns.
#pragma once

#include "core/streams/VMemoryStream.h"

class VPtrStream : public VMemoryStream {
public:
    VPtrStream(const void* block, int32_t size);

    VError OpenReading() override;
    /// Answers kNoError even after a read beyond the end: test GetLastError() first.
    VError CloseReading() override;
    VError GetData(void* bytes, uint32_t* count) override;
    /// A position beyond the end leaves kErrEndOfData.
    VError SetPos(uint32_t position) override;

    VError OpenWriting() override { return kErrReadOnly; }
    VError CloseWriting(bool = true) override { return kErrReadOnly; }
    VError PutData(const void*, uint32_t) override { return kErrReadOnly; }
    VError SetSize(uint32_t) override { return kErrReadOnly; }
};
