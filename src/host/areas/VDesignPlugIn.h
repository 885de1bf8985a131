// An area in the host's form editor: a placeholder that says where the document will be kept, and that opens the
// area's properties.
#pragma once

#include "host/areas/VPassivePlugIn.h"
#include "host/areas/VPlugInProperties.h"

class VDesignPlugIn : public VPassivePlugIn {
public:
    VDesignPlugIn(int32_t selector, AreaParams* params);
    ~VDesignPlugIn() override;

    void DoEngineMessage(AreaParams* params);

    /// The placeholder's text. `index` is an item of the list that tells of the link to a field, or 0 for none.
    virtual void GetStructString(VString& text, VResourceFile* file, int16_t index);
    /// Runs the editor of the properties in the block.
    virtual void MakePluginProperties(PlugInPropertiesBlock* block);
    virtual void SetPlugInProperties(char* /*data*/, int32_t /*size*/) {}

    void DoInit(char* data, int32_t size) override;
    void DoPaint(VPainter* painter) override;
    VWindow* GetParentWindow() const override { return fWindow.get(); }

private:
    void JoinFormEditor(const AreaEvent& event);
    void Start(const AreaEvent& event);
    void PaintOnce(const AreaEvent& event);
    void PaintInto(platform::Port* port);
    void EditProperties(AreaEvent& event);
    void DisposeProperties(char* data);
    int16_t DescribeLink() const;

    std::unique_ptr<VWindow> fWindow;
};
