#include "area/package/LanguageCommand.h"

#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"

#include <exception>
#include <new>

namespace {

void WriteHostText(void* storage, HostType type, const VString& text)
{
    if (type == HostType::kString)
        PutText(*static_cast<wire::String255*>(storage), text);
    else
        VEngine::FillTextBlock(text, *static_cast<TextBlock*>(storage));
}

platform::OwnedHandle NewEmptyPicture()
{
    const std::unique_ptr<VPictData> image = VPictureRecorder(0, 0, 0, 0).GetImage();
    return platform::OwnedHandle(image ? VEngine::GetQxPicture(*image, true) : nullptr);
}

} // namespace

void ResultSlot::Put(const VString& text)
{
    WriteHostText(wire::ToPointer<void>(*fSlot), fType, text);
}

void ResultSlot::PutEmpty()
{
    switch (fType) {
    case HostType::kString:
    case HostType::kText: return Put(VText());
    case HostType::kDate: return Put(DateBlock{});
    case HostType::kPicture: return Put(NewEmptyPicture());
    case HostType::kBlob: return Put(platform::OwnedHandle(platform::NewHandleClear(0)));
    default: return;
    }
}

TextArgument::TextArgument(void* storage, HostParameter parameter)
    : fStorage(storage)
    , fParameter(parameter)
    , fExceptions(std::uncaught_exceptions())
{
    if (!parameter.fIn)
        return;
    if (parameter.fType == HostType::kString)
        GetText(fText, *static_cast<const wire::String255*>(storage));
    else
        VEngine::ReadTextBlock(fText, *static_cast<const TextBlock*>(storage));
}

TextArgument::~TextArgument() noexcept(false)
{
    if (!fParameter.fOut || std::uncaught_exceptions() != fExceptions)
        return;
    // It ends with the command's call, which reports the failure: a text that didn't go back would pass for the result.
    WriteHostText(fStorage, fParameter.fType, fText);
}
