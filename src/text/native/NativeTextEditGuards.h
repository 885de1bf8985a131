// Scoped states of a native editor, each restored when the scope ends. For the editor's own sources.
#pragma once

#include "text/native/NativeTextEditMac.h"

/// Makes the engine writable, since it refuses every change while it is read-only.
class NativeTextEditMac::NativeReadOnlyMac {
public:
    explicit NativeReadOnlyMac(const NativeTextEditMac& editor)
        : fEngine(*editor.fEngine)
        , fWasReadOnly(fEngine.IsReadOnly())
    {
        fEngine.SetReadOnly(false);
    }
    NativeReadOnlyMac(const NativeReadOnlyMac&) = delete;
    NativeReadOnlyMac& operator=(const NativeReadOnlyMac&) = delete;
    ~NativeReadOnlyMac()
    {
        if (fWasReadOnly)
            fEngine.SetReadOnly(true);
    }

private:
    platform::MultilingualText& fEngine;
    bool fWasReadOnly;
};

/// Sets the no-redraw switch, and the engine's visibility with it.
class NativeTextEditMac::NativeNoRedrawMac {
public:
    NativeNoRedrawMac(NativeTextEditMac& editor, bool noRedraw)
        : fEditor(editor)
        , fWas(fEditor.fNoRedraw)
    {
        fEditor.SetNoRedraw(noRedraw);
    }
    NativeNoRedrawMac(const NativeNoRedrawMac&) = delete;
    NativeNoRedrawMac& operator=(const NativeNoRedrawMac&) = delete;
    ~NativeNoRedrawMac() { fEditor.SetNoRedraw(fWas); }

private:
    NativeTextEditMac& fEditor;
    bool fWas;
};

/// Moves a hidden engine far to the left, so that whatever it does meanwhile lies out of sight.
class NativeTextEditMac::NativeMoveOutScreenIfInvisibleMac {
public:
    static constexpr int32_t kDistance = 5000;

    explicit NativeMoveOutScreenIfInvisibleMac(NativeTextEditMac& editor)
        : fEditor(editor)
        , fMoved(!editor.fEngineVisible)
    {
        if (fMoved)
            Shift(-kDistance);
    }
    NativeMoveOutScreenIfInvisibleMac(const NativeMoveOutScreenIfInvisibleMac&) = delete;
    NativeMoveOutScreenIfInvisibleMac& operator=(const NativeMoveOutScreenIfInvisibleMac&) = delete;
    ~NativeMoveOutScreenIfInvisibleMac()
    {
        if (fMoved)
            Shift(kDistance);
    }

private:
    void Shift(int32_t dh)
    {
        platform::Rect view = fEditor.GetViewRect();
        view.left = platform::ClampCoordinate(view.left + dh);
        view.right = platform::ClampCoordinate(view.right + dh);
        fEditor.Move(view);
    }

    NativeTextEditMac& fEditor;
    bool fMoved;
};
