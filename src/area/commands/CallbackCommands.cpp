// The commands of the host methods that the package calls back, and of the last error. So far: the error method and
// the last error, which together make the error road of every other command.

#include "area/tbPackage.h"
#include "core/strings/VString.h"
#include "host/language/VEngineCallback.h"
#include "model/tbTabulon.h"

namespace {

constexpr size_t kLongestErrorMethod = 31;
constexpr size_t kLongestErrorText = 80;

} // namespace

void tbPackage::tbSetErrorCallback(const VString& method)
{
    fErrorCallback.reset();
    if (method.IsEmpty())
        return;
    VStr<kLongestErrorMethod> name;
    name += method;
    fErrorCallback = std::make_unique<VEngineCallback>(VText(name));
}

VText tbPackage::tbGetErrorCallback()
{
    return fErrorCallback ? VText(fErrorCallback->GetMethod()) : VText();
}

void tbPackage::tbGetLastError(AreaRef area, int32_t& code, VString& message)
{
    // A question about an area that is gone is no error of its own: it answers that the area is unknown.
    TBLanguageErrorKind error = fLastError;
    if (area != 0) {
        const tbTabulon* view = GetTabulon(area);
        error = view ? view->GetLastError() : TBLanguageErrorKind::kBadArea;
    }
    code = static_cast<int32_t>(error);
    VStr<kLongestErrorText> text;
    if (code != 0)
        text += GetErrorText(error);
    message = VText(text);
}
