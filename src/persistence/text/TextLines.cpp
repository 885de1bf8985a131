#include "persistence/text/TextLines.h"

#include "core/streams/VMemoryStream.h"

#include <algorithm>
#include <utility>

namespace {

/// More than a file stream buffers, so that a file is read straight into the lines' buffer.
constexpr int32_t kChunk = 1 << 17;

} // namespace

TextLines::TextLines(VStream& stream)
    : fStream(stream)
    , fInPlace(dynamic_cast<VMemoryStream*>(&stream))
{
    if (fStream.FindByte('\r') == 0)
        fEnd = '\n';
}

bool TextLines::Fill()
{
    // Lines are taken from the buffer until it is used up, or a line runs past it, so it is read into from its start.
    fSize = fNext = 0;
    if (fStream.GetLastError() != kNoError)
        return false;
    if (fInPlace) {
        // The rest of the data at once, and the stream at its end, as if it had been read.
        const std::string_view rest = fInPlace->GetBytesInPlace();
        if (rest.empty())
            return false;
        fData = rest.data();
        fSize = rest.size();
        fStream.SetPos(static_cast<uint32_t>(fStream.GetPos()) + static_cast<uint32_t>(fSize));
        return true;
    }
    const int32_t wanted = std::min(kChunk, fStream.GetBytesLeft());
    if (wanted <= 0)
        return false;
    if (fBuffer.size() < static_cast<size_t>(wanted))
        fBuffer.resize(static_cast<size_t>(wanted));
    fData = fBuffer.data();
    int32_t count = wanted;
    fStream.GetBytes(fBuffer.data(), &count);
    fSize = static_cast<size_t>(std::max(count, 0));
    return count > 0;
}

bool TextLines::AtEnd()
{
    return fNext >= fSize && !Fill();
}

bool TextLines::Skip(char byte)
{
    if (AtEnd() || fData[fNext] != byte)
        return false;
    ++fNext;
    return true;
}

int32_t TextLines::GetPosition()
{
    return fStream.GetPos() - static_cast<int32_t>(fSize - fNext);
}

bool TextLines::SetPosition(int32_t position)
{
    fSize = fNext = 0;
    fStarted = false;
    fInLine = false;
    return position >= 0 && fStream.SetPos(static_cast<uint32_t>(position)) == kNoError;
}

bool TextLines::Next(std::string& line)
{
    std::string_view view;
    const bool found = Next(view);
    line.assign(view);
    return found;
}

void TextLines::StartLine()
{
    if (!std::exchange(fStarted, true) && fEnd == '\r')
        Skip('\n');
}

std::string_view TextLines::PeekStart()
{
    StartLine();
    if (AtEnd())
        return {};
    return std::string_view(fData, fSize).substr(fNext);
}

bool TextLines::SkipLine()
{
    StartLine();
    fStarted = false;
    if (AtEnd())
        return false;
    for (;;) {
        if (const size_t end = std::string_view(fData, fSize).find(fEnd, fNext); end != std::string_view::npos) {
            fNext = end + 1;
            return true;
        }
        fNext = fSize;
        if (!Fill())
            return true;
    }
}

bool TextLines::Next(std::string_view& line)
{
    line = {};
    StartLine();
    fStarted = false;
    if (AtEnd())
        return false;
    const auto filled = [this] { return std::string_view(fData, fSize); };
    if (const size_t end = filled().find(fEnd, fNext); end != std::string_view::npos) {
        line = filled().substr(fNext, end - fNext);
        fNext = end + 1;
        return true;
    }
    // A line that runs past the buffer is gathered on its own.
    fLong.assign(filled().substr(fNext));
    fNext = fSize;
    while (Fill()) {
        if (const size_t end = filled().find(fEnd); end != std::string_view::npos) {
            fLong.append(filled().substr(0, end));
            fNext = end + 1;
            break;
        }
        fLong.append(filled());
        fNext = fSize;
    }
    line = fLong;
    return true;
}

bool TextLines::NextPiece(std::string_view& piece, bool& ends)
{
    piece = {};
    ends = true;
    if (!fInLine) {
        StartLine();
        fStarted = false;
        if (AtEnd())
            return false;
    } else if (!Fill()) {
        // The data ends with the line.
        fInLine = false;
        return true;
    }
    const std::string_view filled(fData, fSize);
    if (const size_t end = filled.find(fEnd, fNext); end != std::string_view::npos) {
        piece = filled.substr(fNext, end - fNext);
        fNext = end + 1;
        fInLine = false;
        return true;
    }
    piece = filled.substr(fNext);
    fNext = fSize;
    fInLine = true;
    ends = false;
    return true;
}
