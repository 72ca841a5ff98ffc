#include "determinant.h"
