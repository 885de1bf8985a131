// Why the last write of a document or an export failed, for the commands and alerts that tell the person.
#pragma once

#include "core/VError.h"
#include "model/LanguageError.h"

/// The stream error of the last tbTabulon::DoFileWrite, kNoError when it had none; reading it clears it.
VError TakeLastWriteFailure();

/// The error that a command reports for the write's failure: the file too large, kept by another writer, the memory
/// lacking, or else the file or its disk.
inline TBLanguageErrorKind LanguageErrorOfWrite(VError failure)
{
    if (failure == kErrTooLarge)
        return TBLanguageErrorKind::kFileTooLarge;
    if (failure == kErrAlreadyOpen)
        return TBLanguageErrorKind::kFileInUse;
    return failure == kErrMemoryFull ? TBLanguageErrorKind::kOutOfMemory : TBLanguageErrorKind::kFileFailure;
}
