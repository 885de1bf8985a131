// What drawing asks of the host. VEngine implements it.
#pragma once

#include "graphics/look/LookTypes.h"

class VResourceFile;
class VString;

namespace platform {
class PrintSession;
struct PrintSettings;
} // namespace platform

class IGraphicsHost {
public:
    virtual StdLook GetCurrentLook() = 0;
    /// The resources of the open database, which stay the host's; null if there are none.
    virtual VResourceFile* GetDesignResFile() = 0;
    /// Measures the text in the current port's font, wrapped at `wrapWidth`.
    virtual int16_t GetTextBoxSize(const VString& text, int16_t* width, int16_t* height, int16_t wrapWidth) = 0;
    /// Draws the text wrapped into a box of the current port, without erasing.
    virtual void DrawTransparentTextBox(const VString& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                        int16_t justification) = 0;

    /// With `take`: true for a new take, which is to be released. Without: true when the printer is free.
    /// `mine` tells whether the current process held it already.
    virtual bool TakePrinter(bool take, bool& mine) = 0;
    virtual void ReleasePrinter() = 0;
    /// The host's own print session, which the caller retains, and the printer's resource file; null if it has none.
    virtual platform::PrintSession* GetHostPrintSession(int16_t& printerResFile) = 0;
    virtual void BeforePrintDialog() = 0;
    /// Has the host turn a destination into the settings' file; false if it refuses the path.
    virtual bool SetPrintDestination(int32_t kind, const VString& path, platform::PrintSettings& settings) = 0;

protected:
    ~IGraphicsHost() = default;
};

/// Set by the host bridge for as long as it lives; null otherwise.
inline IGraphicsHost* gGraphicsHost = nullptr;
