// What the host tells about a finished drag.
#pragma once

#include "wire/Layout.h"
#include "wire/PointerBlock.h"

namespace wire {

/// An area's or a form object's drag and drop settings, which the host keeps.
struct DragDropProperties;

WIRE_RECORDS_BEGIN
struct DropInfoBlock {
    int16_t reserved1;
    int32_t dropMarker; ///< Not 0 when something took the drop.
    int32_t reserved2;
    int32_t dropRow;
    int32_t dragMarker; ///< Not 0 when something was dragged.
    int32_t reserved3;
    int32_t dragRow;
    int16_t dragProcess;
    int16_t reserved4[2];
    int16_t dropVertical;
    int16_t dropHorizontal;
    DragDropProperties* sourceProperties;
    uint32_t dragContent;
    uint8_t reserved5[46];
    int32_t dropProcess;
    AreaRef dragArea;
    AreaRef dropArea;
    PointerBlock dragObject;
    PointerBlock dropObject;
    int16_t reserved6;
};
WIRE_RECORDS_END

WIRE_OFFSET(DropInfoBlock, dropMarker, 2);
WIRE_OFFSET(DropInfoBlock, dropRow, 10);
WIRE_OFFSET(DropInfoBlock, dragMarker, 14);
WIRE_OFFSET(DropInfoBlock, dragRow, 22);
WIRE_OFFSET(DropInfoBlock, dragProcess, 26);
WIRE_OFFSET(DropInfoBlock, dropVertical, 32);
WIRE_OFFSET(DropInfoBlock, dropProcess, 90);
WIRE_OFFSET(DropInfoBlock, dragArea, 94);
WIRE_OFFSET(DropInfoBlock, dropArea, 98);
WIRE_OFFSET(DropInfoBlock, dragObject, 102);
WIRE_OFFSET(DropInfoBlock, dropObject, 144);
WIRE_SIZE(DropInfoBlock, 188);

} // namespace wire
