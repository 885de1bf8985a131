/*
 * Starts the core, then the global objects, then the static services, and stops them in the order
 * services, globals, core. If the core doesn't start, nothing else is made.
 */
#include "text/VBasekit.h"

#include "core/CoreStartup.h"
#include "core/intl/VIntlManagerRoot.h"
#include "graphics/images/PictureImport.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "system/clipboard/VClipScrap.h"
#include "system/dialogs/VFileDialogFilter.h"
#include "system/services/VSystem.h"
#include "text/editor/VTextEditor.h"
#include "text/native/VFrameTextEdit.h"
#include "ui/windows/VCursor.h"
#include "ui/windows/VTip.h"

namespace {

/// The global stays set while its destructor runs.
template <class T>
void DeleteGlobal(T*& global)
{
    delete global;
    // Only now does the global read as null, so code run by the destructor can still reach the
    // object.
    global = nullptr;
}

} // namespace

void InitVBasekit(const wire::StartupBlock& startup, DialectCode dialect)
{
    if (!InitCore(startup, dialect))
        return;
    gEngine = new VEngine(&startup);
    gSystem = new VSystem;
    gSystem->BuildKindList();
    VIntlManagerRoot::sIntlManagerRoot->InitKeyboardMapping();
    gSystem->BuildFontList();
    gCursor = new VCursor;
    gTip = new VTip;
    gScrap = new VClipScrap;

    VPainter::Init();
    VTextEditor::Init();
    VFileDialogFilter::Init();
    QT_Init();
    VFrameTextEdit::InitDrawTextBox();
}

void DeInitVBasekit()
{
    if (!IsCoreUp())
        return;
    // The services stop while the globals still exist, since their shut-down may come only before
    // the deletions below.
    QT_DeInit();
    VTextEditor::DeInit();
    VPainter::DeInit();
    VFrameTextEdit::DeinitDrawTextBox();

    DeleteGlobal(gScrap);
    DeleteGlobal(gTip);
    DeleteGlobal(gCursor);
    // The engine goes before the system object, although it was also made before it; the core
    // outlasts both.
    DeleteGlobal(gEngine);
    DeleteGlobal(gSystem);
    DeInitCore();
}
