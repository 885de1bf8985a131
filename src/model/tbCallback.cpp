/*
 * Runs the host method, lending it the kept parameters in the order they were added.
 */
#include "model/tbCallback.h"

#include "host/language/VEngineCallback.h"

void tbCallback::RunAsProcedure() const
{
    std::vector<const VValue*> arguments;
    for (const auto& parameter : fParameters)
        arguments.push_back(parameter.get());
    VEngineCallback(fMethod).RunAsProcedure(arguments);
}
