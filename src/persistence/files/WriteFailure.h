// Why the last write of a document or an export failed, for the commands and alerts that tell the person.
#pragma once

#include "core/VError.h"

/// The stream error of the last tbTabulon::DoFileWrite, kNoError when it had none; reading it clears it.
VError TakeLastWriteFailure();
