// TODO: what an area calls on its way through life, until the topic named beside it is built. The real definition
// wins over a weak one; each line goes with its arrival, and the file with the last.

#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "host/language/VEngineObject.h"
#include "model/tbTabulon.h"

// clang-format off
// The dialogs that the interface commands open: until each is built, its command is cancelled
[[gnu::weak]] bool tbTabulon::RunPrintSettingsDialog() { return false; }
[[gnu::weak]] bool tbTabulon::RunPrintPreviewDialog() { return false; }

// clang-format on
