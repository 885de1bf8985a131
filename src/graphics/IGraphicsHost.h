// What drawing asks of the host. VEngine implements it.
#pragma once

#include "graphics/look/LookTypes.h"

class VResourceFile;
class VString;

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

protected:
    ~IGraphicsHost() = default;
};

/// Set by the host bridge for as long as it lives; null otherwise.
inline IGraphicsHost* gGraphicsHost = nullptr;
