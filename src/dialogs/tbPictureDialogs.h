// One floating picture: its place and size, in pixels or in per cent of its image, how it fills its frame, and the
// host object it shows; and the choice of such an object, a picture field or an expression.
#pragma once

#include "host/dialogs/VDialQx.h"
#include "host/language/VEngineObject.h"
#include "system/geometry/VRect.h"

#include <memory>

class tbPicture;
class tbTabulon;

class tbPictureDialog : public VDialQx {
public:
    tbPictureDialog(tbTabulon& view, tbPicture& picture);
    ~tbPictureDialog() override;

    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    bool DoDialogOK() override;

private:
    /// Per cent and proportions need the size of an image.
    bool HasOriginalSize() const;
    bool IsRelative();
    bool KeepsProportions();
    void AdjustSize();
    void EditSource();

    tbTabulon& fView;
    tbPicture& fPicture;
    VRect fRect;
    std::unique_ptr<VEngineObject> fPendingSource;
};

class tbPastePictFieldDialog : public VDialQx {
public:
    /// `shown` is what the form starts with; it may be null, and stays the caller's.
    tbPastePictFieldDialog(tbTabulon& view, const VEngineObject* shown);
    ~tbPastePictFieldDialog() override;

    /// Null when none was chosen. The caller takes it.
    std::unique_ptr<VEngineObject> TakeEngineObject() { return std::move(fChosen); }
    VEngineObject* GetEngineObject() const { return fChosen.get(); }

    bool DoCreateVariables() override;
    bool DoSetVariables() override;
    void DoSimpleEvent(const VString& name, int16_t page) override;
    bool DoDialogOK() override;

private:
    tbTabulon& fView;
    std::unique_ptr<VEngineObject> fChosen;
    const VEngineObject* fShown;
};
