#include "foundation/error.h"
