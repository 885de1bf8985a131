// The host's surroundings: its user, its interface, its folders, the printer and its international tables.
#pragma once

#include "workbench/environment/Folders.h"
#include "workbench/environment/InterfaceState.h"
#include "workbench/environment/International.h"
#include "workbench/environment/Printer.h"
#include "workbench/environment/Questions.h"

namespace workbench {

struct Environment {
    explicit Environment(Host& host)
        : questions(host)
        , interface(host)
        , folders(host)
        , printer(host)
        , international(host)
    {
    }

    Questions questions;
    InterfaceState interface;
    Folders folders;
    Printer printer;
    International international;
};

} // namespace workbench
