// Buttons that show a sample of their command's value, and pop up a menu of choices under themselves.
#pragma once

#include "platform/graphics/Types.h"
#include "ui/controls/VControl.h"

class VIcon;
class VMenu;
class VTextMenu;

class VMenuChooser : public VControl {
public:
    explicit VMenuChooser(VView* parent, int32_t command = 0);
    /// From an 'XCCH' record.
    VMenuChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    bool CanTakeFocus() const override { return false; }
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void DoPaint(VPainter* painter) override;
    virtual void PaintChooserRect(VPainter* painter, const VRect& rect) = 0;

protected:
    /// The command of the chosen item may delete the chooser.
    void PopUpBelow(VMenu& menu);
    /// Paints the null pattern, and answers true, when there is no value to show.
    bool PaintIfNull(VPainter& painter, const VRect& rect) const;

    std::shared_ptr<VIcon> fIcon;
    int16_t fMenuID = 0;
};

/// The value is that of a VColorMenu.
class VColorChooser : public VMenuChooser {
public:
    using VMenuChooser::VMenuChooser;

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void PaintChooserRect(VPainter* painter, const VRect& rect) override;
    bool DoLeftMouse(VClic& clic) override;
};

/// The value is that of a VPatternMenu.
class VPatternChooser : public VMenuChooser {
public:
    VPatternChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void PaintChooserRect(VPainter* painter, const VRect& rect) override;
    bool DoLeftMouse(VClic& clic) override;

private:
    std::vector<platform::Pattern> fPatterns;
};

/// The value is a width in pixels: the user data of an item of the record's text menu.
class VLineWidthChooser : public VMenuChooser {
public:
    explicit VLineWidthChooser(VView* parent, int32_t command = 0);
    VLineWidthChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    /// Uses the source's menu for as long as that lives.
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void PaintChooserRect(VPainter* painter, const VRect& rect) override;
    bool DoLeftMouse(VClic& clic) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;

private:
    std::shared_ptr<VTextMenu> fOwnMenu;
    std::weak_ptr<VTextMenu> fMenu;
    VStr<40> fLabel; ///< For a width below 1.
};
