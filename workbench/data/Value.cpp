#include "workbench/data/Value.h"

#include "platform/base/Saturate.h"
#include "platform/intl/TextOrder.h"
#include "wire/EngineBlock.h"
#include "workbench/data/Array.h"
#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace workbench {

using wire::TypeKind;

namespace {

double SortKey(const Value& value)
{
    if (const auto* date = std::get_if<wire::DateBlock>(&value))
        return (date->year * 100.0 + date->month) * 100 + date->day;
    const double real = ToReal(value);
    return std::isnan(real) ? -HUGE_VAL : real;
}

wire::DataBlock DataOf(platform::Handle handle)
{
    return {platform::GetHandleSize(handle), handle};
}

/// A handle that holds a copy of the bytes, or std::bad_alloc.
platform::Handle CopyOf(const void* bytes, int64_t size)
{
    return HaveRoom(platform::NewHandleFrom(bytes, size));
}

} // namespace

platform::Handle HaveRoom(platform::Handle handle)
{
    if (!handle)
        throw std::bad_alloc();
    return handle;
}

TypeKind TypeOf(const Value& value)
{
    using enum TypeKind;
    constexpr TypeKind kTypes[] = {kUndefined, kBoolean, kLongint, kReal, kTime,
                                   kDate,      kText,    kPicture, kBlob, kPointer};
    static_assert(std::size(kTypes) == std::variant_size_v<Value>);
    return kTypes[value.index()];
}

double ToReal(const Value& value)
{
    switch (TypeOf(value)) {
    case TypeKind::kBoolean: return std::get<bool>(value);
    case TypeKind::kLongint: return std::get<int32_t>(value);
    case TypeKind::kReal: return std::get<double>(value);
    case TypeKind::kTime: return std::get<Time>(value).seconds;
    case TypeKind::kText: return ParseReal(std::get<std::string>(value));
    default: return 0;
    }
}

int32_t ToLong(const Value& value)
{
    return Saturate<int32_t>(std::round(ToReal(value)));
}

bool ToBoolean(const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return (text && platform::RelString(*text, "true", false, false) == 0) || ToReal(value) != 0;
}

std::string ToText(const Value& value)
{
    switch (TypeOf(value)) {
    case TypeKind::kBoolean: return std::get<bool>(value) ? "True" : "False";
    case TypeKind::kLongint:
    case TypeKind::kReal: return FormatReal(ToReal(value));
    case TypeKind::kTime: return FormatTime(std::get<Time>(value).seconds);
    case TypeKind::kDate: return FormatDate(std::get<wire::DateBlock>(value));
    case TypeKind::kText: return std::get<std::string>(value);
    default: return {};
    }
}

wire::DateBlock ToDate(const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return ParseDate(*text).value_or(wire::DateBlock{});
    return TypeOf(value) == TypeKind::kDate ? std::get<wire::DateBlock>(value) : wire::DateBlock{};
}

std::string ToBytes(const Value& value)
{
    switch (TypeOf(value)) {
    case TypeKind::kPicture: return std::get<Picture>(value).bytes;
    case TypeKind::kBlob: return std::get<Blob>(value).bytes;
    case TypeKind::kText: return std::get<std::string>(value);
    default: return {};
    }
}

Value ConvertTo(TypeKind type, const Value& value)
{
    switch (type) {
    case TypeKind::kBoolean: return ToBoolean(value);
    case TypeKind::kInteger: return int32_t(Saturate<int16_t>(ToLong(value)));
    case TypeKind::kLongint: return ToLong(value);
    case TypeKind::kReal: return ToReal(value);
    case TypeKind::kDate: return ToDate(value);
    case TypeKind::kTime:
        return Time{TypeOf(value) == TypeKind::kText ? ParseTime(ToText(value)).value_or(0) : ToLong(value)};
    case TypeKind::kAlpha:
    case TypeKind::kString:
    case TypeKind::kText: return ToText(value);
    case TypeKind::kPicture:
    case TypeKind::kPictureField: return Picture{ToBytes(value)};
    case TypeKind::kBlob: return Blob{ToBytes(value)};
    case TypeKind::kPointer: return TypeOf(value) == type ? value : wire::PointerBlock{};
    default: return {};
    }
}

int32_t Compare(const Value& first, const Value& second)
{
    const auto* firstText = std::get_if<std::string>(&first);
    const auto* secondText = std::get_if<std::string>(&second);
    if (firstText && secondText)
        return platform::RelString(*firstText, *secondText, false, false);
    const double firstKey = SortKey(first);
    const double secondKey = SortKey(second);
    return (firstKey > secondKey) - (firstKey < secondKey);
}

Value ReadBlock(const wire::VariableBlock& block)
{
    switch (block.type) {
    case TypeKind::kAlpha:
    case TypeKind::kString: return block.string.text.As<std::string>();
    case TypeKind::kReal:
    case TypeKind::kWideReal: return block.real;
    case TypeKind::kText: return ReadText(block.text);
    case TypeKind::kDate: return block.date;
    case TypeKind::kBoolean: return block.boolean != 0;
    case TypeKind::kInteger: return int32_t(int16_t(block.longValue));
    case TypeKind::kLongint: return block.longValue;
    case TypeKind::kTime: return Time{block.longValue};
    case TypeKind::kPicture: return ReadPicture(block.picture.handle);
    case TypeKind::kBlob: return Blob{std::string(platform::HandleText(AsHandle(block.blob.handle)))};
    case TypeKind::kPointer: {
        wire::PointerBlock pointer{};
        if (const auto bytes = platform::HandleBytes(AsHandle(block.pointer)); bytes.size() >= sizeof pointer)
            std::memcpy(&pointer, bytes.data(), sizeof pointer);
        return pointer;
    }
    default: return {};
    }
}

wire::VariableBlock MakeBlock(const Value& value)
{
    wire::VariableBlock block{};
    switch (block.type = TypeOf(value)) {
    case TypeKind::kBoolean: block.boolean = std::get<bool>(value); break;
    case TypeKind::kLongint:
    case TypeKind::kTime: block.longValue = ToLong(value); break;
    case TypeKind::kReal: block.real = std::get<double>(value); break;
    case TypeKind::kDate: block.date = std::get<wire::DateBlock>(value); break;
    case TypeKind::kText: block.text = MakeText(std::get<std::string>(value)); break;
    case TypeKind::kPicture: block.picture = DataOf(MakePicture(std::get<Picture>(value).bytes)); break;
    case TypeKind::kBlob: {
        const std::string& bytes = std::get<Blob>(value).bytes;
        block.blob = DataOf(CopyOf(bytes.data(), std::ssize(bytes)));
        break;
    }
    case TypeKind::kPointer:
        block.pointer = CopyOf(&std::get<wire::PointerBlock>(value), sizeof(wire::PointerBlock));
        break;
    default: break;
    }
    return block;
}

void ClearBlock(wire::VariableBlock& block)
{
    switch (block.type) {
    case TypeKind::kText: platform::DisposeHandle(AsHandle(block.text.handle)); break;
    case TypeKind::kPicture: platform::DisposeHandle(AsHandle(block.picture.handle)); break;
    case TypeKind::kBlob: platform::DisposeHandle(AsHandle(block.blob.handle)); break;
    case TypeKind::kPointer: platform::DisposeHandle(AsHandle(block.pointer)); break;
    default:
        if (Array::Holds(block.type))
            Array(block).Dispose();
    }
    block = MakeBlock({});
}

std::string ReadText(const wire::TextBlock& text)
{
    return std::string(platform::HandleText(AsHandle(text.handle)).substr(0, std::max<int16_t>(text.length, 0)));
}

wire::TextBlock MakeText(std::string_view text)
{
    text = text.substr(0, wire::kMaxTextLength);
    return {int16_t(text.size()), CopyOf(text.data(), std::ssize(text))};
}

Picture ReadPicture(void* handle)
{
    const std::string_view bytes = platform::HandleText(AsHandle(handle));
    return {std::string(bytes.substr(0, std::max<int64_t>(std::ssize(bytes) - wire::kPictureTrailerSize, 0)))};
}

platform::Handle MakePicture(std::string_view bytes)
{
    if (bytes.empty())
        return nullptr;
    const platform::Handle handle = HaveRoom(platform::NewHandleClear(std::ssize(bytes) + wire::kPictureTrailerSize));
    bytes.copy(*handle, bytes.size());
    return handle;
}

} // namespace workbench
