// The host's records and codes under the names by which the plug-in uses them.
#pragma once

#include "wire/AreaEvents.h"
#include "wire/Arguments.h"
#include "wire/DropInfoBlock.h"
#include "wire/EngineBlock.h"
#include "wire/PointerBlock.h"
#include "wire/VariableBlock.h"

using wire::AreaDescription;
using wire::AreaEvent;
using wire::AreaParams;
using wire::AreaRef;
using wire::ArrayBlock;
using wire::DateBlock;
using wire::DropInfoBlock;
using wire::EngineBlock;
using wire::EngineLocalizedString;
using wire::EngineVariable;
using wire::EngineVarRange;
using wire::HiliteInfoBlock;
using wire::PointerBlock;
using wire::TextBlock;
using wire::TypeKind;
using wire::VariableBlock;
