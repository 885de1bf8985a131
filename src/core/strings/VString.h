// The strings that callers make. Their operations are VString's, in VStringBase.h.
//
//                 grows        holds N characters    over the caller's storage
//     UTF-16      VText        VStr<N>               VStrInMem
//     Mac         VMacText     VMacStr<N>            VMacStrInMem
//     Windows     VAnsiText    VAnsiStr<N>           VAnsiStrInMem
//
// The owning kinds are made and assigned from any string, from "Mac Roman" and from u"UTF-16".
#pragma once

#include "core/strings/VStringBase.h"

#include <limits>
#include <memory>
#include <new>

/// Any UTF-16 string.
class VUniString : public VString {
public:
    using Unit = char16_t;
    static constexpr CharSet kCharSet = CharSet::kUTF16;
    using VString::operator=;

    /// The characters in place, until the length changes.
    std::u16string_view View() const { return {GetCString(), static_cast<size_t>(GetLength())}; }
    char16_t* GetCString() const { return static_cast<char16_t*>(LockAndGetCPointer()); }
    char16_t* LockAndGetCString() const { return GetCString(); }

protected:
    using VString::VString;
};

/// Any string of bytes.
class VByteString : public VString {
public:
    using Unit = uint8_t;
    using VString::operator=;

    /// The bytes in place, until the length changes.
    std::string_view View() const { return {GetCString(), static_cast<size_t>(GetLength())}; }
    char* GetCString() const { return static_cast<char*>(LockAndGetCPointer()); }
    char* LockAndGetCString() const { return GetCString(); }

protected:
    using VString::VString;
};

class VMacString : public VByteString {
public:
    static constexpr CharSet kCharSet = CharSet::kMac;
    using VByteString::operator=;

protected:
    using VByteString::VByteString;
};

class VAnsiString : public VByteString {
public:
    static constexpr CharSet kCharSet = CharSet::kAnsi;
    using VByteString::operator=;

protected:
    using VByteString::VByteString;
};

/// What the growing kinds share. An empty one owns no memory.
template <class Self, class Base>
class VTextOf : public Base {
public:
    VTextOf()
        : Base(Base::kCharSet)
    {
    }
    VTextOf(const VString& text)
        : VTextOf()
    {
        this->FromVString(text);
    }
    VTextOf(const char* text)
        : VTextOf()
    {
        this->AppendCString(text);
    }
    VTextOf(const char16_t* text)
        : VTextOf(std::u16string_view(text))
    {
    }
    explicit VTextOf(std::u16string_view text)
        : VTextOf()
    {
        this->AppendUTF16(text);
    }
    /// A copy of the same kind keeps zero characters and is not null.
    VTextOf(const VTextOf& other)
        : VTextOf()
    {
        this->CopyCharacters(other);
    }
    VTextOf(VTextOf&& other) noexcept
        : VTextOf()
    {
        this->TakeCharacters(other);
    }

    using Base::operator=;
    /// Assignment from the same kind keeps zero characters and leaves the null flag.
    VTextOf& operator=(const VTextOf& other)
    {
        this->CopyCharacters(other);
        return *this;
    }
    VTextOf& operator=(VTextOf&& other) noexcept
    {
        this->TakeCharacters(other);
        return *this;
    }

    /// A copy of all the characters, or std::bad_alloc without the room for them.
    std::unique_ptr<VValue> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

class VText : public VTextOf<VText, VUniString> {
public:
    using VTextOf::VTextOf;
    using VTextOf::operator=;
    VText& operator=(char16_t character)
    {
        FromUniChar(character);
        return *this;
    }
};

class VMacText : public VTextOf<VMacText, VMacString> {
public:
    using VTextOf::VTextOf;
    using VTextOf::operator=;
};

class VAnsiText : public VTextOf<VAnsiText, VAnsiString> {
public:
    using VTextOf::VTextOf;
    using VTextOf::operator=;
};

/// What the views share. The storage is `capacity + 2` units: the length, the characters and a zero.
template <class Self, class Base>
class VStrInMemOf : public Base {
public:
    using Unit = typename Base::Unit;

    /// Without `clear` the storage is taken as it is.
    VStrInMemOf(Unit* storage, int32_t capacity, bool clear)
        : Base(Base::kCharSet, storage, capacity)
    {
        if (clear)
            this->ClearString();
    }

    using Base::operator=;

    /// The storage itself, which is a length-prefixed text.
    Unit* GetPString() const { return static_cast<Unit*>(this->LockAndGetCPointer()) - 1; }

    /// Another view of the same storage.
    std::unique_ptr<VValue> Clone() const override
    {
        return std::make_unique<Self>(GetPString(), this->GetMaxLength(), false);
    }
};

class VStrInMem : public VStrInMemOf<VStrInMem, VUniString> {
public:
    using VStrInMemOf::VStrInMemOf;
    using VStrInMemOf::operator=;
};

class VMacStrInMem : public VStrInMemOf<VMacStrInMem, VMacString> {
public:
    using VStrInMemOf::VStrInMemOf;
    using VStrInMemOf::operator=;
};

class VAnsiStrInMem : public VStrInMemOf<VAnsiStrInMem, VAnsiString> {
public:
    using VStrInMemOf::VStrInMemOf;
    using VStrInMemOf::operator=;
};

/// What the fixed kinds share: a view whose storage lies inside the object.
template <class Self, class InMem, int32_t N>
class VStrOf : public InMem {
    static_assert(N > 0 && N <= std::numeric_limits<typename InMem::Unit>::max());

public:
    VStrOf()
        : InMem(fStorage, N, false)
    {
        fStorage[0] = fStorage[1] = 0;
    }
    VStrOf(const VString& text)
        : VStrOf()
    {
        this->FromVString(text);
    }
    VStrOf(const VStrOf& other)
        : VStrOf(static_cast<const VString&>(other))
    {
    }
    VStrOf(const char* text)
        : VStrOf()
    {
        this->AppendCString(text);
    }
    VStrOf(const char16_t* text)
        : VStrOf(std::u16string_view(text))
    {
    }
    explicit VStrOf(std::u16string_view text)
        : VStrOf()
    {
        this->AppendUTF16(text);
    }

    using InMem::operator=;
    VStrOf& operator=(const VStrOf& other)
    {
        this->FromVString(other);
        return *this;
    }

    std::unique_ptr<VValue> Clone() const override
    {
        auto clone = std::make_unique<Self>(static_cast<const Self&>(*this));
        clone->SetNull(false);
        return clone;
    }

private:
    typename InMem::Unit fStorage[N + 2];
};

template <int32_t N>
class VStr : public VStrOf<VStr<N>, VStrInMem, N> {
public:
    using VStr::VStrOf::VStrOf;
    using VStr::VStrOf::operator=;
};

template <int32_t N>
class VMacStr : public VStrOf<VMacStr<N>, VMacStrInMem, N> {
public:
    using VMacStr::VStrOf::VStrOf;
    using VMacStr::VStrOf::operator=;
};

template <int32_t N>
class VAnsiStr : public VStrOf<VAnsiStr<N>, VAnsiStrInMem, N> {
public:
    using VAnsiStr::VStrOf::VStrOf;
    using VAnsiStr::VStrOf::operator=;
};

/// An empty string of that kind, the fixed ones with room for 255 characters; null for an unknown kind.
std::unique_ptr<VString> NewStringFromStringKind(StringKind kind);
