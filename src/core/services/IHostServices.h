// What the core needs of the host bridge, which lives above it.
#pragma once

#include <cstdint>
#include <string>

class VKeyboardSettingsV2;
class VString;
struct sKeyboardSettings;

/// Implemented by VEngine, which sets `gHostServices` for as long as it lives.
class IHostServices {
public:
    /// The host's text for a real; an empty format asks for its default text.
    virtual void FormatReal(double value, const VString& format, VString& result) = 0;
    /// The host's default text for a real, as a string shows it (at most kMostRealTextLength characters), appended to
    /// `bytes` in the Mac character set: what FormatReal with an empty format into an empty string, and then
    /// `VString::AppendBytesTo`, would append. The host is asked once, as FormatReal asks it.
    virtual void AppendRealBytes(double value, std::string& bytes);

    static constexpr int32_t kMostRealTextLength = 82;
    /// The text as the host reads a time, in seconds.
    virtual int32_t EvalTime(const VString& text) = 0;
    /// Two-digit years below `pivot` belong to the century after `century`. A pivot of 0 means no such window.
    virtual int32_t GetCenturyInfo(int32_t& pivot, int32_t& century) = 0;

    /// The host's keyboard table; by default there is none. Those that answer a number answer 0 for success.
    /// The record, which may be null, goes back to the host; the table in its older form becomes the caller's.
    virtual int16_t ReadKeybordMappingV2(sKeyboardSettings***) { return -1; }
    virtual int16_t DisposeKeybordMappingV2(sKeyboardSettings**) { return -1; }
    virtual VKeyboardSettingsV2* ReadKeybordMapping() { return nullptr; }
    virtual int16_t WriteKeybordMapping(VKeyboardSettingsV2*) { return -1; }

protected:
    ~IHostServices() = default;
};

/// Null without a host: reals then have no text, and there is no century window.
extern IHostServices* gHostServices;
