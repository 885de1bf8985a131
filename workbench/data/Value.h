// One value of the host's language, and its way into and out of the records of the wire.
#pragma once

#include "platform/memory/Handles.h"
#include "wire/PointerBlock.h"
#include "wire/VariableBlock.h"

#include <string>
#include <variant>

namespace workbench {

struct Time {
    int32_t seconds = 0;
};

/// The picture's data, without the trailer that it has on the wire.
struct Picture {
    std::string bytes;
};

struct Blob {
    std::string bytes;
};

/// Undefined when it holds nothing. A `std::string` is a text in Mac Roman.
using Value = std::variant<std::monostate, bool, int32_t, double, Time, wire::DateBlock, std::string, Picture, Blob,
                           wire::PointerBlock>;

/// The type that a variable takes from this value.
wire::TypeKind TypeOf(const Value&);

// Any value converts to any type; what makes no sense there gives that type's empty value.
double ToReal(const Value&);
int32_t ToLong(const Value&);
bool ToBoolean(const Value&);
std::string ToText(const Value&);
wire::DateBlock ToDate(const Value&);
std::string ToBytes(const Value&);
Value ConvertTo(wire::TypeKind, const Value&);

/// Negative, zero or positive. Texts compare without regard to case and accents.
int32_t Compare(const Value&, const Value&);

/// A copy of a block's value; undefined for an array.
Value ReadBlock(const wire::VariableBlock&);

// What makes a handle throws std::bad_alloc when it can't be had, and then holds nothing: a null handle would
// read as an empty value, and the data would be lost without a word.

/// The handle, or std::bad_alloc for null.
platform::Handle HaveRoom(platform::Handle);

/// A block with handles of its own.
wire::VariableBlock MakeBlock(const Value&);

/// Disposes of every handle that the block holds, and leaves it undefined.
void ClearBlock(wire::VariableBlock&);

/// Clears its block when it goes.
struct OwnedBlock {
    explicit OwnedBlock(const wire::VariableBlock& adopted = {})
        : block(adopted)
    {
    }
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    ~OwnedBlock() { ClearBlock(block); }

    wire::VariableBlock block;
};

inline platform::Handle AsHandle(void* handle)
{
    return static_cast<platform::Handle>(handle);
}

std::string ReadText(const wire::TextBlock&);
wire::TextBlock MakeText(std::string_view);

/// Null stands for the empty picture, and is what the empty bytes make.
Picture ReadPicture(void* handle);
platform::Handle MakePicture(std::string_view bytes);

} // namespace workbench
