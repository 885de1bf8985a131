#include "workbench/format/Formats.h"
