// What a style and each of its parts share: any field may be unset, which means "ask the next level".
#pragma once

#include <cstdint>

/// A flag is 0, 1 or unset. Callers can store other values, and only `kFlagOn` means on.
inline constexpr uint8_t kFlagOff = 0;
inline constexpr uint8_t kFlagOn = 1;
inline constexpr uint8_t kFlagUnset = 2;

/// An alignment, a rotation or a font size that is not set.
inline constexpr uint8_t kCodeUnset = 255;
/// The id of a font name, format, input filter or style sheet that is not set.
inline constexpr uint16_t kIDUnset = 0xFFFF;

/// The field-by-field operations. `Part::Pair(mine, theirs, visit)` calls `visit(myField, theirField, unsetValue)`
/// for every field that takes part in them.
template <class Part>
class tbStyleFields {
public:
    void Clear()
    {
        Part::Pair(Self(), Self(), [](auto& mine, auto, auto unset) { mine = unset; });
    }

    /// Each unset field takes the other's value.
    void Merge(const Part& other)
    {
        Part::Pair(Self(), other, [](auto& mine, auto theirs, auto unset) { mine = mine == unset ? theirs : mine; });
    }

    /// Each field that is set in the other takes its value.
    void SetValidFieldsFrom(const Part& other)
    {
        Part::Pair(Self(), other, [](auto& mine, auto theirs, auto unset) { mine = theirs == unset ? mine : theirs; });
    }
    void Overwrite(Part& target) const { target.SetValidFieldsFrom(Self()); }

    /// Each field that is set in the other becomes unset.
    void ClearValidFieldsFrom(const Part& other)
    {
        Part::Pair(Self(), other, [](auto& mine, auto theirs, auto unset) { mine = theirs == unset ? mine : unset; });
    }

    /// Each field that differs from the other's becomes unset. True when none is left.
    bool CheckCommon(const Part& other)
    {
        Part::Pair(Self(), other, [](auto& mine, auto theirs, auto unset) { mine = mine == theirs ? mine : unset; });
        return CanBeDeleted();
    }

    /// True when every field that is set equals the other's.
    bool IsSubOf(const Part& other) const
    {
        return All(other, [](auto mine, auto theirs, auto unset) { return mine == unset || mine == theirs; });
    }
    bool AllSet() const
    {
        return All(Self(), [](auto mine, auto, auto unset) { return mine != unset; });
    }
    /// True when no field is set.
    bool CanBeDeleted() const
    {
        return All(Self(), [](auto mine, auto, auto unset) { return mine == unset; });
    }
    friend bool operator==(const Part& first, const Part& second)
    {
        return first.All(second, [](auto mine, auto theirs, auto) { return mine == theirs; });
    }

private:
    Part& Self() { return static_cast<Part&>(*this); }
    const Part& Self() const { return static_cast<const Part&>(*this); }

    template <class Test>
    bool All(const Part& other, Test test) const
    {
        bool all = true;
        Part::Pair(Self(), other, [&](auto mine, auto theirs, auto unset) { all = all && test(mine, theirs, unset); });
        return all;
    }
};
