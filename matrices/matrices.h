#pragma once
// The whole matrix library in one include.

#include "arithmetic.h"
#include "determinant.h"
#include "floaterrors.h"
#include "furtheroperations.h"
#include "ioerror.h"
#include "matrixfile.h"
#include "numbertext.h"
#include "shapes.h"
#include "tmatrix.h"
