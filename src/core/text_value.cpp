#include "core/text_value.h"
