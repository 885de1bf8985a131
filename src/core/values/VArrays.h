// Every kind of typed array.
#pragma once

#include "core/values/VArrayBoolean.h"
#include "core/values/VArrayDate.h"
#include "core/values/VArrayImage.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
