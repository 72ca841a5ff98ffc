#include "matrixfile.h"
