#include "workbench/environment/Printer.h"

#include "platform/files/Paths.h"
#include "platform/intl/Encodings.h"
#include "platform/printing/PrintSettings.h"

namespace workbench {

namespace {

void SetDestination(wire::EngineBlock& block)
{
    auto* settings = wire::ToPointer<platform::PrintSettings>(block.param3);
    const std::u16string path = platform::MacRomanToUTF16(block.name.As<std::string_view>());
    const std::optional<std::string> file = path.empty() ? "" : platform::ColonPathToNative(path);
    if (settings && file)
        settings->destinationPath = *file;
    else
        block.error = kBadArgument;
}

} // namespace

Printer::Printer(Host& host)
    : fHost(host)
{
    host.Register(wire::kTakePrinter, this, &Printer::Take);
    host.Register(wire::kReleasePrinter, this, &Printer::Release);
    host.Register(wire::kGetPrinterOwner, [this](wire::EngineBlock& block) { block.param1 = fHolder; });
    host.Register(wire::kSetPrintDestination, SetDestination);
    // Every print session is the plug-in's own: the workbench keeps none to lend, nor a printer's resource file.
    host.Register(wire::kGetPrintSession, [](wire::EngineBlock& block) { block.param3 = block.param4 = 0; });
    // The job dialog is the platform's, shown over the workbench's windows; nothing needs to move out of its way.
    host.Register(wire::kBeforePrintDialog, [](wire::EngineBlock&) {});
}

int32_t Printer::CurrentProcess()
{
    wire::EngineBlock block{};
    fHost.Call(wire::kGetCurrentProcess, block);
    return static_cast<int32_t>(block.param1);
}

/// Waits for another process to finish with the printer.
void Printer::Take(wire::EngineBlock& block)
{
    const int32_t process = CurrentProcess();
    while (fHolder != 0 && fHolder != process) {
        wire::EngineBlock yield{};
        fHost.Call(wire::kYield, yield);
    }
    block.param1 = fHolder;
    fHolder = process;
}

void Printer::Release(wire::EngineBlock& block)
{
    if (fHolder == CurrentProcess())
        fHolder = 0;
    else
        block.error = kFailed;
}

} // namespace workbench
