/*
 * Writes and reads nested blocks, each made of a tag, the position of its end, and its contents.
 * The writer learns the end only on closing, so it puts 0 first and fills it in later; the reader
 * uses it to skip what it left unread. Calls to open and close must pair up, at most kMaxDepth
 * deep.
 */
#include "model/streams/TaggedBlocks.h"

#include "core/streams/VStream.h"

#include <utility>

VError tbStreamWriter::OpenBlock(OSType tag)
{
    if (IsStopped())
        return fError;
    if (fDepth >= kMaxDepth)
        return fError = kErrBadNesting;
    fStream->PutLong(static_cast<int32_t>(tag));
    fPositions[fDepth++] = fStream->GetPos();
    fStream->PutLong(0);
    return fError = fStream->GetLastError();
}

VError tbStreamWriter::CloseBlock()
{
    if (IsStopped())
        return fError;
    if (fDepth == 0 || fPositions[fDepth - 1] == kNoPosition)
        return fError = kErrBadNesting;
    // Moving the stream would clear some of its errors.
    if ((fError = fStream->GetLastError()) != kNoError)
        return fError;
    const int32_t end = fStream->GetPos();
    // If the end field is at 104 and the contents stop at 120, 120 is written at 104 and writing
    // resumes at 120.
    fStream->SetPos(std::exchange(fPositions[--fDepth], kNoPosition));
    fStream->PutLong(end);
    fStream->SetPos(end);
    return fError = fStream->GetLastError();
}

VError tbStreamReader::OpenBlock(OSType& tag)
{
    if (IsStopped())
        return fError;
    if (fDepth >= kMaxDepth)
        return fError = kErrBadNesting;
    tag = fStream->GetULong();
    fPositions[fDepth++] = fStream->GetLong();
    return fError = fStream->GetLastError();
}

VError tbStreamReader::CloseBlock()
{
    if (IsStopped() || fDepth == 0)
        return fError;
    // The depth drops first, so BlockContainsMoreBytes looks at the block being closed.
    if (fPositions[--fDepth] == kNoPosition)
        fError = kErrBadNesting;
    else if (BlockContainsMoreBytes())
        fError = fStream->SetPos(fPositions[fDepth]);
    return fError;
}

bool tbStreamReader::BlockContainsMoreBytes() const
{
    return !IsStopped() && fPositions[fDepth] >= 0 && fPositions[fDepth] > fStream->GetPos();
}
