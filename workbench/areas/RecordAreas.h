// Areas that only show the document of the current record: in a row of a list, or as bands of a printed form.
#pragma once

#include "workbench/areas/AreaLink.h"

namespace platform {
struct PageFormat;
}

namespace workbench {

/// It reads the record when it is made; `IsOpen` tells whether the plug-in has made one.
class RecordArea : public AreaLink {
public:
    void SaveRecord();

protected:
    RecordArea(AreaDriver& driver, AreaSpec spec, bool printing);
    ~RecordArea();

    wire::AreaEvent Send(wire::AreaEventCode code, platform::GrafPtr port = platform::GetGWorld());
    void Draw(wire::AreaEventCode code, platform::GrafPtr port, const platform::Rect& bounds);
};

class OutputArea final : public RecordArea {
public:
    OutputArea(AreaDriver& driver, const AreaSpec& spec)
        : RecordArea(driver, spec, false)
    {
    }

    void Paint(platform::GrafPtr port, const platform::Rect& bounds) { Draw(wire::kAreaUpdate, port, bounds); }
};

class PrintingArea final : public RecordArea {
public:
    PrintingArea(AreaDriver& driver, const AreaSpec& spec)
        : RecordArea(driver, spec, true)
    {
    }

    /// Starts again from the top. True when the area takes as many bands as its document needs.
    bool BeginBands();
    int32_t GetRemainingHeight();
    void PrintBand(platform::GrafPtr port, const platform::Rect& band) { Draw(wire::kAreaPrintBand, port, band); }

    /// Prints the form into a PDF file, at an ordinary path: the area starts at its bounds on the first page and, if
    /// its height is variable, runs on over as many as it needs. Answers their number, 0 when the file can't be made.
    int32_t Print(const platform::PageFormat& format, const std::string& path);
};

} // namespace workbench
