// The toolbox's side of the platform's picture importer.
#pragma once

#include "core/VError.h"
#include "platform/memory/Handles.h"

class VFile;

/// The file is no picture that the importer reads.
constexpr VError kErrCannotImportPicture = 600;

/// At the toolbox's start-up and shut-down. In between, streams can read image values.
void QT_Init();
void QT_DeInit();
/// 0 before QT_Init.
int32_t QT_GetVersion();

/// The file's picture as a PICT that the caller owns; or null, with kErrMemoryFull or kErrCannotImportPicture.
platform::Handle QT_MacPictureFromFile(const VFile& file, VError* error = nullptr);
