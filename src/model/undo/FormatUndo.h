// The undo actions that remember a whole list of the document's formatting.
#pragma once

#include "model/ranges/tbRangeList.h"
#include "model/undo/tbUndo.h"

class tbEdgeList;
class tbFontNameList;

/// The range styles and every cell's own style.
class tbUndoStyle final : public tbUndoSwap {
public:
    explicit tbUndoStyle(tbTabulon& view);
    ~tbUndoStyle() override;

private:
    struct State;
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::unique_ptr<State> fState;
};

/// The default, header and print styles, the style sheets, and the formats, fonts and filters that they name.
class tbUndoStyleSheet final : public tbUndoSwap {
public:
    explicit tbUndoStyleSheet(tbTabulon& view);
    ~tbUndoStyleSheet() override;

private:
    struct State;
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::unique_ptr<State> fState;
};

class tbUndoFontName final : public tbUndoSwap {
public:
    explicit tbUndoFontName(tbTabulon& view);
    ~tbUndoFontName() override;

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::unique_ptr<tbFontNameList> fNames;
};

class tbUndoBorder final : public tbUndoSwap {
public:
    explicit tbUndoBorder(tbTabulon& view);
    ~tbUndoBorder() override;

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::unique_ptr<tbEdgeList> fEdges;
};

/// Remembering no print ranges, it leaves those alone that were set since.
class tbUndoPrintArea final : public tbUndoSwap {
public:
    explicit tbUndoPrintArea(tbTabulon& view);

private:
    void Swap(tbTabulon& view) override;
    bool Holds(tbTabulon& view) const override;

    std::unique_ptr<tbRangeList> fRanges;
};
