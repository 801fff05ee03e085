#include "core/fault.h"
