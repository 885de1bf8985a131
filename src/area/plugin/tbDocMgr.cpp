/*
 * Moves a document between an area's view and a field of the host's record by calling the package
 * handlers that also answer the language commands. A load empties the view and then fills it from
 * a template or the field. If that throws, fLoadFailed stays set, and the save looks at it before
 * it overwrites the field. A save may first have to pass the question about conversion, whose
 * lasting answer is kept as a resource.
 */
#include "area/plugin/tbDocMgr.h"

#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "host/VEngine.h"
#include "host/records/VRecordStream.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

namespace {

/// Is there, under the package's id, once the user has agreed to all conversions.
constexpr OSType kAlwaysConvertResource = FourCC("KVRT");

} // namespace

tbDocMgr::tbDocMgr(tbPlugIn& area)
    : fArea(&area)
    , fSelector(area.GetSelector())
{
}

void tbDocMgr::DoLoadRecord()
{
    if (!fArea)
        return;
    tbTabulon& view = *fArea->GetTabulon();
    fLoadFailed = false;
    try {
        // The view is emptied before anything is looked up, so a record without a stored document
        // doesn't go on showing the one before it.
        view.ClearView();
        view.InitView(fSelector);
        if (!CanAutoSave())
            view.OpenTemplate();
        else if (fArea->IsTabulon() && HasStoredDocument())
            tbPackage::Get().tbFieldToArea(fArea->GetAreaRef(), fTable, fField);
    } catch (...) {
        fLoadFailed = true;
        // Marks the view as unchanged, so that a dirty document at the next save means work done
        // after the failure.
        view.SetDirtyDocument(false);
        tbPackage::Get().ReportCaughtError();
    }
    fArea->UpdateInterface(RedrawMode::kLater);
}

bool tbDocMgr::HasStoredDocument() const
{
    VRecordStream stream(fTable, fField);
    if (gEngine->GetRecordInSelectionNumber(fTable) < 1 || stream.OpenReading() != kNoError)
        return false;
    const bool hasBytes = stream.GetSize() > 0;
    stream.CloseReading();
    return hasBytes;
}

void tbDocMgr::DoSaveRecord()
{
    if (!fArea || !fArea->IsTabulon())
        return;
    // A document that could not be read is replaced only by one that somebody has worked on.
    if (fLoadFailed && !fArea->GetTabulon()->IsDirtyDocument())
        return;
    tbPackage& package = tbPackage::Get();
    if (package.NeedToConvertDoc() && !AllowConvertDoc())
        return;
    try {
        package.tbAreaToField(fArea->GetAreaRef(), fTable, fField);
    } catch (...) {
        package.ReportCaughtError();
    }
}

bool tbDocMgr::AllowConvertDoc()
{
    tbPackage& package = tbPackage::Get();
    if (!package.AsksAboutConversion())
        return true;
    const auto id = static_cast<int16_t>(package.GetPackageID());
    // The plug-in's own file is installed read-only, so the answer is kept with the user's preferences.
    VResourceFile* preferences = package.GetPrefsFile();
    const bool remembered = gResFile->ResourceExists(kAlwaysConvertResource, id)
                            || (preferences && preferences->ResourceExists(kAlwaysConvertResource, id));
    if (!remembered) {
        // Only kAlways goes on to be remembered; kOnce allows this one save and the question comes
        // again.
        const ConversionAnswer answer = AskAboutConversion();
        if (answer != ConversionAnswer::kAlways)
            return answer == ConversionAnswer::kOnce;
        if (preferences) {
            preferences->CreateResource(kAlwaysConvertResource, id, nullptr, "", 0);
            preferences->Save();
        }
    }
    package.StopAskingAboutConversion();
    return true;
}
