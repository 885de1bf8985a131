// Small styles, and stored forms as hexadecimal text.
#pragma once

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "model/styles/tbStyle.h"

#include <string>

namespace test {

// Sets one attribute of the face and leaves the rest of the style unset, so that a test sees the
// effect of that attribute alone.
inline tbStyle StyleWith(tbFace::Attribute attribute, uint8_t flag = kFlagOn)
{
    tbStyle style;
    style.GetFont().GetFace().Set(attribute, flag);
    return style;
}

inline tbStyle StyleOfSize(uint8_t size)
{
    tbStyle style;
    style.GetFont().SetSize(size);
    return style;
}

// Takes the style by value, so the caller's own stays as it is; a base style already set in it is
// replaced.
inline tbStyle StyleBasedOn(uint16_t sheet, tbStyle style = {})
{
    style.SetBaseStyle(sheet);
    return style;
}

// The options go on to ToStream unchanged, such as the flag that decides whether a style writes
// its version.
template <class Record, class... Options>
std::string StoredHex(const Record& record, Options... options)
{
    VHandleStream stream;
    stream.OpenWriting();
    record.ToStream(&stream, options...);
    // The position after the last write is the number of bytes to read back, so it has to be taken
    // before the stream is closed.
    const int32_t size = stream.GetPos();
    stream.CloseWriting();

    std::string hex;
    stream.OpenReading();
    for (int32_t done = 0; done < size; ++done) {
        const uint8_t byte = stream.GetByte();
        hex += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    }
    stream.CloseReading();
    // The handle goes only after the last byte has been turned into text.
    gMemory->DisposeHandle(stream.GetHandle());
    return hex;
}

/// Answers the stream's error.
template <class Record, class... Options>
VError ReadHex(Record& record, const std::string& hex, Options... options)
{
    std::string bytes;
    // Two digits make one byte; a lone digit at the end would count as a byte of its own.
    for (size_t at = 0; at < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.OpenReading();
    record.FromStream(&stream, options...);
    return stream.GetLastError();
}

/// An entirely unset style, without its version.
inline const std::string kUnsetStyleHex =
    "020202020200" + std::string(24, 'F') + "FFFF00FFAAA8" + std::string(48, 'F') + "FFFFFFA0" + std::string(20, 'F');

} // namespace test
