#include "persistence/text/TextLines.h"

#include "core/streams/VStream.h"

#include <algorithm>

namespace {

constexpr int32_t kChunk = 16384;

} // namespace

TextLines::TextLines(VStream& stream)
    : fStream(stream)
{
    if (fStream.FindByte('\r') == 0)
        fEnd = '\n';
}

bool TextLines::Fill()
{
    if (fStream.GetLastError() != kNoError)
        return false;
    const int32_t wanted = std::min(kChunk, fStream.GetBytesLeft());
    if (wanted <= 0)
        return false;
    fBuffer.erase(0, fNext);
    fNext = 0;
    const size_t start = fBuffer.size();
    fBuffer.resize(start + static_cast<size_t>(wanted));
    int32_t count = wanted;
    fStream.GetBytes(fBuffer.data() + start, &count);
    fBuffer.resize(start + static_cast<size_t>(std::max(count, 0)));
    return count > 0;
}

bool TextLines::AtEnd()
{
    return fNext >= fBuffer.size() && !Fill();
}

bool TextLines::Skip(char byte)
{
    if (AtEnd() || fBuffer[fNext] != byte)
        return false;
    ++fNext;
    return true;
}

int32_t TextLines::GetPosition()
{
    return fStream.GetPos() - static_cast<int32_t>(fBuffer.size() - fNext);
}

bool TextLines::SetPosition(int32_t position)
{
    fBuffer.clear();
    fNext = 0;
    return position >= 0 && fStream.SetPos(static_cast<uint32_t>(position)) == kNoError;
}

bool TextLines::Next(std::string& line)
{
    std::string_view view;
    const bool found = Next(view);
    line.assign(view);
    return found;
}

bool TextLines::Next(std::string_view& line)
{
    line = {};
    if (fEnd == '\r')
        Skip('\n');
    if (AtEnd())
        return false;
    if (const size_t end = fBuffer.find(fEnd, fNext); end != std::string::npos) {
        line = std::string_view(fBuffer).substr(fNext, end - fNext);
        fNext = end + 1;
        return true;
    }
    // A line that runs past the buffer is gathered on its own.
    fLong.assign(fBuffer, fNext);
    fNext = fBuffer.size();
    while (Fill()) {
        if (const size_t end = fBuffer.find(fEnd, fNext); end != std::string::npos) {
            fLong.append(fBuffer, fNext, end - fNext);
            fNext = end + 1;
            break;
        }
        fLong.append(fBuffer, fNext);
        fNext = fBuffer.size();
    }
    line = fLong;
    return true;
}
