// The advanced properties of an area as its form keeps them: a signature, a version, then the block 'TBAP' with the
// blocks 'PRO1' to 'PRO5'. Every value is a long, big-endian; a switch is on when it isn't 0.
#pragma once

#include "core/values/VArrayString.h"

#include <array>

class VStream;

struct tbAdvancedProperties {
    static constexpr OSType kPropertiesTag = FourCC("TBAP");
    static constexpr OSType kEmptyTag = FourCC("NULL");
    static constexpr std::array<OSType, 5> kPartTags = {FourCC("PRO1"), FourCC("PRO2"), FourCC("PRO3"), FourCC("PRO4"),
                                                        FourCC("PRO5")};

    // 'PRO1', the interface: tool bars 12002, 12003, 12005, 12004 and 12006, the menu bar, scroll bars, grid lines,
    // row headers and their width, column headers and their height, and three kinds of highlight.
    enum Interface {
        kStandardBar,
        kNumberBar,
        kBorderBar,
        kStyleBar,
        kFormulaBar,
        kMenuBar,
        kHScrollBars,
        kVScrollBars,
        kHGrid,
        kVGrid,
        kRowHeaders,
        kRowHeaderWidth,
        kColHeaders,
        kColHeaderHeight,
        kSelectionHilite,
        kCurrentCellHilite,
        kHiliteWithoutFocus,
        kInterfaceCount
    };
    // 'PRO2', behaviour.
    enum Behaviour {
        kUndo,
        kEmptySelection,
        kDropBehaviour,
        kColsSizeable,
        kRowsSizeable,
        kArrowKeys,
        kEnterKey,
        kReturnKey,
        kBehaviourCount
    };
    // 'PRO4', what starts a selection, an entry and a drag.
    enum Trigger { kSelectionTrigger, kInputTrigger, kDragTrigger, kTriggerCount };
    // 'PRO5', copying.
    enum Copying { kCopyHidden, kConfirmModifs, kColumnSeparator, kRowSeparator, kTextDelimiter, kCopyingCount };

    std::array<int32_t, kInterfaceCount> interface {
    };
    std::array<int32_t, kBehaviourCount> behaviour{};
    int32_t selectionMode = 0;
    int32_t allowedDrags = 0;
    int32_t allowedDrops = 0;
    VArrayString dragSignatures;
    VArrayString dropSignatures;
    std::array<int32_t, kTriggerCount> triggers{};
    std::array<int32_t, kCopyingCount> copying{};

    /// What a new area has; the sizes of the headers follow the default font of the plug-in's resources.
    static tbAdvancedProperties Defaults();
    /// Page 1 to 5 takes the defaults of 'PRO1' to 'PRO5'; page 6 has none.
    void _LoadDefaultSettings(int32_t page);

    /// Reads after the signature and the version. Each block is read only where its tag is the expected one.
    /// Answers which of the five were read.
    std::array<bool, 5> ReadParts(VStream& stream);
    /// Writes the signature, the version and the blocks. Each signature is written once, in first-seen order.
    void Write(VStream& stream, OSType signature, int32_t version) const;
};
