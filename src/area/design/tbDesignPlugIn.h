// The area as the host's form editor shows it, and the properties that it edits there.
#pragma once

#include "host/areas/VDesignPlugIn.h"
#include "host/areas/VPlugInProperties.h"

class tbDesignPlugIn final : public VDesignPlugIn {
public:
    tbDesignPlugIn(int32_t selector, AreaParams* params);

    void MakePluginProperties(PlugInPropertiesBlock* block) override;
    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override;

private:
    int32_t fSelector;
};

class tbPlugInProperties final : public VPlugInProperties {
public:
    using VPlugInProperties::VPlugInProperties;

    /// The advanced properties dialog, run on these properties.
    void Run() override;
};
