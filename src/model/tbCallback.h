// A call of a host method that waits for its turn.
#pragma once

#include "core/strings/VString.h"

#include <memory>
#include <vector>

class tbCallback : public VObject {
public:
    explicit tbCallback(const VString& method)
        : fMethod(method)
    {
    }

    void AddParam(std::unique_ptr<VValue> parameter) { fParameters.push_back(std::move(parameter)); }
    void RunAsProcedure() const;

private:
    VText fMethod;
    std::vector<std::unique_ptr<VValue>> fParameters;
};
