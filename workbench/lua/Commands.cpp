// zivu.Name for every row of wire/Commands.h. A parameter that only carries a value back is left out of the call and
// comes back as a further result; an argument that is left out or nil is zero or empty.

#include "wire/Commands.h"
#include "workbench/lua/Libraries.h"

#include <array>
#include <cstring>
#include <utility>

namespace workbench {

using wire::TypeKind;

namespace {

// Turns the rows of wire::kCommands into signatures at compile time and serves them all with one
// Lua function, which finds its signature by an index bound to it. A call prepares a slot of host
// storage for each parameter, reads the Lua arguments into those that go in, runs the plug-in
// inside Script::Enter, and pushes the result and then the parameters that come out. The order of
// the types matters: it matches the table of names, types up to kReal live in the number union,
// and slots from kText on are cleared as variable blocks.
enum class Type {
    kNone,
    kLong,
    kInteger,
    kReal,
    kString,
    kText,
    kDate,
    kPicture,
    kBlob,
    kPointer,
    kNumbers,
    kTexts,
    kArray
};

// Entry n names Type(n), so both lists must change together. The empty name at 0 makes a command
// without a result parse as kNone.
constexpr std::string_view kTypeNames[] = {"",        "long", "integer", "real",    "string", "text", "date",
                                           "picture", "blob", "pointer", "numbers", "texts",  "array"};
// Parse runs at compile time, so a row with a thirteenth parameter stops the compiler instead of
// writing past the array.
constexpr size_t kMostParameters = 12;

struct Parameter {
    Type type = Type::kNone;
    bool in = true;
    bool out = false;
};

struct Signature {
    int32_t number = 0;
    std::array<Parameter, kMostParameters> parameters{};
    size_t count = 0;
    Type result = Type::kNone;
};

// With ", " as separator, "long, out text" gives "long" and leaves "out text". Without a separator
// the whole text is taken, and std::min keeps the removal from running past its end.
constexpr std::string_view TakeThrough(std::string_view& text, std::string_view separator)
{
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(taken.size() + separator.size(), text.size()));
    return taken;
}

/// An unknown name runs off the table, which stops the compiler.
constexpr Type TypeNamed(std::string_view name)
{
    size_t index = 0;
    while (kTypeNames[index] != name)
        ++index;
    return Type(index);
}

constexpr Signature Parse(const wire::CommandSignature& command)
{
    Signature signature{.number = command.number, .result = TypeNamed(command.result)};
    for (std::string_view rest = command.parameters; !rest.empty();) {
        std::string_view words = TakeThrough(rest, ", ");
        const std::string_view first = TakeThrough(words, " ");
        // The first word is either a direction or already the type. "inout long" becomes a kLong
        // that goes in and comes out, "out long" one that only comes out, and plain "long" one
        // that only goes in. Words after the type are ignored.
        const bool out = first == "out" || first == "inout";
        signature.parameters[signature.count++] = {TypeNamed(out ? TakeThrough(words, " ") : first), first != "out",
                                                   out};
    }
    return signature;
}

// Keeps the order of wire::kCommands, so that one index serves for both the signature and the
// name.
constexpr auto kSignatures = [] {
    std::array<Signature, std::size(wire::kCommands)> signatures;
    for (size_t index = 0; index < signatures.size(); ++index)
        signatures[index] = Parse(wire::kCommands[index]);
    return signatures;
}();

/// The host's storage for one parameter or result. A variable block owns whatever handles there are.
class Slot {
public:
    Slot() {}
    // A copy would own the same handles, and both destructors would clear them.
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot()
    {
        // Slots that a call doesn't use keep kNone and are skipped here.
        if (fType >= Type::kText)
            ClearBlock(fBlock);
    }

    /// Makes it zero or empty, and answers its address.
    void* Prepare(Type type, bool compiled)
    {
        fType = type;
        // kNone comes here too, so a command without a result needs no case of its own.
        if (type <= Type::kReal) {
            std::memset(&fNumber, 0, sizeof fNumber);
            return &fNumber;
        }
        fBlock = {};
        switch (type) {
        case Type::kString: return &fBlock.string.text;
        case Type::kText: fBlock.type = TypeKind::kText; return &fBlock.text;
        case Type::kDate: fBlock.type = TypeKind::kDate; return &fBlock.date;
        case Type::kPicture: fBlock.type = TypeKind::kPicture; return &fBlock.picture.handle;
        case Type::kBlob: fBlock.type = TypeKind::kBlob; return &fBlock.blob.handle;
        case Type::kPointer:
            // A compiled host passes the block itself. Otherwise the plug-in gets the memory
            // behind the block's handle, an address that is good only while that memory stays put.
            fBlock = MakeBlock(wire::PointerBlock{});
            return compiled ? static_cast<void*>(&fBlock) : *AsHandle(fBlock.pointer);
        default: fBlock = Array::Make(EmptyArrayType(), 0); return &fBlock;
        }
    }

    void Read(lua_State* lua, int index)
    {
        switch (fType) {
        case Type::kLong: fNumber.asLong = CheckLong(lua, index); break;
        case Type::kInteger: fNumber.asInteger = CheckInteger(lua, index); break;
        case Type::kReal: fNumber.asReal = luaL_checknumber(lua, index); break;
        case Type::kString: {
            // A string parameter holds 255 characters; a longer one, cut, would name another file or cell.
            const std::string text = CheckText(lua, index);
            if (text.size() > sizeof fBlock.string.text.chars)
                luaL_argerror(lua, index, "a string of at most 255 characters is expected");
            fBlock.string.text.Assign(text);
            break;
        }
        case Type::kText: fBlock.text = MakeText(CheckText(lua, index)); break;
        case Type::kPicture: fBlock.picture.handle = MakePicture(CheckBytes(lua, index)); break;
        case Type::kBlob: fBlock.blob.handle = HaveRoom(platform::NewHandleFrom(CheckBytes(lua, index))); break;
        case Type::kDate: {
            const Value date = CheckValue(lua, index);
            luaL_argexpected(lua, TypeOf(date) == TypeKind::kDate, index, "date");
            fBlock.date = ToDate(date);
            break;
        }
        // CheckArray runs before the exchange, so if it fails the slot still holds the empty array
        // from Prepare. Afterwards OwnedBlock has the old array to release.
        default: OwnedBlock replaced(std::exchange(fBlock, CheckArray(lua, index, EmptyArrayType())));
        }
    }

    /// Takes what came back in the result slot itself.
    void TakeResult(intptr_t slot)
    {
        // A handle taken here belongs to the block from now on and is cleared with it. Results
        // written through the slot's address are already in place and are left alone.
        if (fType == Type::kLong)
            fNumber.asLong = int32_t(slot);
        else if (fType == Type::kPicture || fType == Type::kBlob)
            (fType == Type::kPicture ? fBlock.picture : fBlock.blob).handle = wire::ToPointer<void>(slot);
    }

    void Push(lua_State* lua)
    {
        switch (fType) {
        case Type::kLong: return lua_pushinteger(lua, fNumber.asLong);
        case Type::kInteger: return lua_pushinteger(lua, fNumber.asInteger);
        case Type::kReal: return lua_pushnumber(lua, fNumber.asReal);
        default: return PushBlock(lua, fBlock);
        }
    }

private:
    TypeKind EmptyArrayType() const
    {
        return fType == Type::kTexts     ? TypeKind::kTextArray
               : fType == Type::kNumbers ? TypeKind::kLongintArray
                                         : TypeKind::kRealArray;
    }

    Type fType = Type::kNone;
    union {
        int32_t asLong;
        int16_t asInteger;
        double asReal;
    } fNumber;
    wire::VariableBlock fBlock;
};

// For these types the plug-in is given the address of the result slot; for the others it is given
// null, and TakeResult looks at the returned value.
bool IsWrittenThroughSlot(Type result)
{
    return result == Type::kReal || result == Type::kString || result == Type::kText || result == Type::kDate;
}

int CallCommand(lua_State* lua, Workbench& workbench)
{
    const Signature& signature = kSignatures[lua_tointeger(lua, lua_upvalueindex(1))];
    const bool compiled = workbench.host.GetSettings().compiled;
    // The addresses point into these slots, so the slots must stay where they are until the
    // results have been pushed.
    std::array<Slot, kMostParameters> slots;
    std::array<void*, kMostParameters> addresses;
    int argument = 0;
    for (size_t index = 0; index < signature.count; ++index) {
        const Parameter& parameter = signature.parameters[index];
        addresses[index] = slots[index].Prepare(parameter.type, compiled);
        // The argument number advances only for parameters that go in. For "long, out text, long",
        // Lua arguments 1 and 2 fill slots 0 and 2. A nil still uses up its number and leaves the
        // slot as Prepare made it.
        if (parameter.in && !lua_isnoneornil(lua, ++argument))
            slots[index].Read(lua, argument);
    }

    Slot result;
    void* resultAddress = result.Prepare(signature.result, compiled);
    Script::Of(lua).Enter(lua, [&] {
        result.TakeResult(
            workbench.plugIn.CallCommand(signature.number, {addresses.data(), signature.count},
                                         IsWrittenThroughSlot(signature.result) ? resultAddress : nullptr));
    });

    // The arguments may still lie on the stack, so only what is pushed above this point counts as
    // results.
    const int top = lua_gettop(lua);
    if (signature.result != Type::kNone)
        result.Push(lua);
    for (size_t index = 0; index < signature.count; ++index) {
        if (signature.parameters[index].out)
            slots[index].Push(lua);
    }
    return lua_gettop(lua) - top;
}

} // namespace

void OpenCommands(lua_State* lua)
{
    for (size_t index = 0; index < kSignatures.size(); ++index) {
        // Becomes the upvalue that CallCommand reads. The closure takes it off the stack, which
        // leaves the library's table at -2 for lua_setfield.
        lua_pushinteger(lua, lua_Integer(index));
        lua_pushcclosure(lua, Bound<CallCommand>, 1);
        lua_setfield(lua, -2, wire::kCommands[index].name);
    }
}

} // namespace workbench
