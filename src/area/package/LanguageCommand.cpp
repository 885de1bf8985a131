#include "area/package/LanguageCommand.h"

#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "host/language/HostArray.h"

#include <new>
#include <utility>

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
{
    if (!parameter.fIn)
        return;
    if (parameter.fType == HostType::kString)
        GetText(fText, *static_cast<const wire::String255*>(storage));
    else
        VEngine::ReadTextBlock(fText, *static_cast<const TextBlock*>(storage));
}

TextArgument::~TextArgument()
{
    VEngine::ClearTextBlock(fBlock);
}

void TextArgument::Prepare()
{
    if (!fParameter.fOut)
        return;
    if (fParameter.fType == HostType::kString)
        PutText(fString, fText);
    else
        VEngine::FillTextBlock(fText, fBlock);
}

void TextArgument::HandOver() noexcept
{
    if (!fParameter.fOut)
        return;
    if (fParameter.fType == HostType::kString) {
        *static_cast<wire::String255*>(fStorage) = fString;
        return;
    }
    auto& host = *static_cast<TextBlock*>(fStorage);
    VEngine::ClearTextBlock(host);
    host = std::exchange(fBlock, TextBlock{});
}

ArrayArgument::ArrayArgument(void* storage)
    : fHost(*static_cast<VariableBlock*>(storage))
    , fDraft(IsCopyableHostArray(fHost.type) ? CopyHostArray(fHost) : fHost)
    , fCopied(IsCopyableHostArray(fHost.type))
{
}

ArrayArgument::~ArrayArgument()
{
    if (OwnsStorage())
        DisposeHostArray(fDraft);
}

bool ArrayArgument::OwnsStorage() const
{
    // A block that was no array, and that the handler made one, holds storage of its own too.
    return fCopied || (IsCopyableHostArray(fDraft.type) && fDraft.array.handle != fHost.array.handle);
}

void ArrayArgument::HandOver() noexcept
{
    const bool owns = OwnsStorage();
    if (owns && IsCopyableHostArray(fHost.type))
        DisposeHostArray(fHost);
    fHost = std::exchange(fDraft, VariableBlock{});
    fCopied = false;
}
