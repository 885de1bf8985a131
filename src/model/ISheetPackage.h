// The package as the documents see it. tbPackage implements it, and sets gSheetPackage for its lifetime.
#pragma once

#include "model/SheetTypes.h"
#include "wire/Arguments.h"

class ISheetArea;
class tbTabulon;
class VEngineCallback;
class VString;

class ISheetPackage {
public:
    /// Both answer null when there is no such spreadsheet.
    virtual tbTabulon* FindTabulon(wire::AreaRef area) = 0;
    virtual tbTabulon* FindPublicView(const VString& variableName) = 0;

    /// False when no size is stored.
    virtual bool GetDefaultColRowCount(int32_t& columns, int32_t& rows) const = 0;
    /// The method for the areas that have none of their own, or null.
    virtual VEngineCallback* GetEventCallback(TBEvent event) const = 0;
    /// The method that replaces an interface command in the areas that have none of their own, or null.
    virtual VEngineCallback* GetCommandCallback(int32_t /*command*/) const { return nullptr; }
    /// The value stored for the areas to come; false when none is stored for that area property.
    virtual bool GetStoredAreaProperty(int32_t /*property*/, int32_t& /*value*/) const { return false; }
    /// Names the area whose error is about to be thrown.
    virtual void SetLastErrorArea(ISheetArea* area) = 0;
    /// Where templates go and come from when the host is a client: its server, or else the local folder.
    virtual bool IsSaveTemplatesOnServer() const = 0;
    virtual bool IsLoadTemplatesFromServer() const = 0;

protected:
    ~ISheetPackage() = default;
};

inline ISheetPackage* gSheetPackage = nullptr;
