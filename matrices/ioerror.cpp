#include "ioerror.h"
