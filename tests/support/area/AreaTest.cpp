#include "tests/support/area/AreaTest.h"

#include "host/VEngine.h"
#include "model/tbTabulon.h"

namespace test {

AreaTest::~AreaTest()
{
    if (!gPackage)
        return;
    for (VPlugIn* area : tbPackage::Get().GetScreenPlugIns()) {
        if (tbTabulon* view = static_cast<tbPlugIn*>(area)->GetTabulon())
            view->SetDirtyDocument(false);
    }
}

tbPlugIn& AreaTest::AreaOf(const std::string& global)
{
    Run("qx.set('AreaUnderTest', " + global + ")");
    const auto reference = gEngine->GetVariable(VText("AreaUnderTest"), EngineVarRange::kProcess);
    return *tbPackage::Get().GetPlugIn(reference->GetLong());
}

workbench::Area& AreaTest::HostArea()
{
    return *script->windows.back()->OpenAreas().front();
}

} // namespace test
