// What the view asks of the editor that it lays over a cell while the user types into it.
#pragma once

#include <memory>

class VFrame;
class VValue;
class tbStyle;
class tbTabulon;

class tbInputBox {
public:
    /// Whether the editor goes when the entry ends.
    virtual bool CanBeDeleted() const = 0;
    /// A copy of what the user made of the content, which the editor keeps until it goes; null while nothing has
    /// changed.
    virtual std::unique_ptr<VValue> GetInput() = 0;
    /// Has the end of the entry store the content as if the user had changed it.
    virtual void MarkChanged() = 0;
    virtual VFrame& GetFrame() = 0;
    /// Shows the value in the editor, written as the style says.
    virtual void SetValue(tbTabulon& view, const tbStyle& style, const VValue& value) = 0;

protected:
    ~tbInputBox() = default;
};
