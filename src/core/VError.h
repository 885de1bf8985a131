// The error codes that memory managers, streams and files share. Nothing in the toolbox throws.
#pragma once

#include <cstdint>

/// 0 for success, one of the codes below, or a class's own code.
using VError = int32_t;

constexpr VError kErrEmpty = -3;          ///< An empty string was read (no failure); a path that resolves to nothing.
constexpr VError kErrNotImplemented = -2; ///< The class has no stored form, or no such operation.
constexpr VError kErrUnknown = -1;        ///< A system error that has no code of ours.
constexpr VError kNoError = 0;

constexpr VError kErrMemoryFull = 100;
constexpr VError kErrInvalidHandle = 101;
constexpr VError kErrHandleLocked = 102;
constexpr VError kErrCannotLock = 103;

constexpr VError kErrEndOfData = 200; ///< The highest code after which what was read is still usable.
constexpr VError kErrNotOpen = 201;
constexpr VError kErrAlreadyOpen = 202;
constexpr VError kErrCannotGrow = 203; ///< For a file: the disk is full.
constexpr VError kErrLocked = 204;
constexpr VError kErrReadOnly = 205;
constexpr VError kErrCannotRead = 206;  ///< A read on a stream that is open for writing.
constexpr VError kErrCannotWrite = 207; ///< A write on a stream that is open for reading.
constexpr VError kErrNotFound = 208;    ///< No such item; a stream without storage.
constexpr VError kErrCannotDelete = 210;
constexpr VError kErrCannotOpen = 211;
constexpr VError kErrCannotClose = 212;
constexpr VError kErrNoWriteAccess = 213;
constexpr VError kErrTranslationFailed = 215;
constexpr VError kErrAlreadyExists = 217;
constexpr VError kErrCancelled = 218;
constexpr VError kErrTooLarge = 219; ///< A file would pass the 4 GB that its positions reach.
