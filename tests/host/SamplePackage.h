// A small package that stands in for the spreadsheet, with every kind of area, running in the workbench.
#pragma once

#include "host/areas/VPlugIn.h"
#include "tests/support/workbench/WorkbenchTest.h"

namespace test {

/// Its screen areas have a menu tool bar, two tool bars and a least size of 150 by 100; their documents can be kept in
/// BLOB fields.
class SamplePackageTest : public WorkbenchTest {
public:
    static constexpr OSType kSignature = FourCC("SMPL");
    static constexpr int16_t kInterfaceID = 30000;
    static constexpr int16_t kMenuBarID = 30001;
    static constexpr int16_t kFirstBarID = 30002;
    static constexpr int16_t kSecondBarID = 30003;
    static constexpr uint32_t kContentColor = 0x00FF00;
    static constexpr uint32_t kMinimizedColor = 0xFF0000;
    static constexpr int32_t kPrintedHeight = 1000;

    /// What the areas have been asked to do.
    static inline std::vector<std::string> sLog;
    static inline int32_t sInterfaceVersion = 1;

protected:
    SamplePackageTest();

    void Restart();
    static VPlugIn& ObjectOf(const workbench::Area& area) { return *VPlugIn::FromAreaRef(area.GetRef()); }
    static std::vector<std::string> TakeLog();

private:
    void Start();
};

} // namespace test

using test::SamplePackageTest;
