// Rules that the view and both of its editors share for the keys of an entry.
#pragma once

#include "model/SheetTypes.h"

class VKeySwitch;
class tbTabulon;

/// Raises the key event to the host for the current cell, unless an editor has raised it for this key already. True
/// when the host's method has taken the key.
bool RaiseKeyEvent(tbTabulon& view, const VKeySwitch& key);
/// Keeps the next receiver of the key from raising the event again.
void NoteKeyEventRaised(tbTabulon& view);
/// Whether Return breaks the line under that mode, given the modifiers held.
bool ReturnBreaksLine(TBCarriageReturn mode, const VKeySwitch& key);
/// The same key without Ctrl, so that the editor inserts a line break.
VKeySwitch WithoutCtrl(const VKeySwitch& key);
