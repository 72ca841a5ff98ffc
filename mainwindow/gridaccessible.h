#pragma once
// What assistive technology sees of a matrix grid: a table of cells with its
// header row and column, each cell read by its full text and its place. A
// cell says it has the focus only while it is the current cell of the grid
// that has the focus; Qt's own table says so of every grid's current cell.

class QModelIndex;

namespace orvalen {

class MatrixGrid;

// Makes Qt's accessibility use this table for every MatrixGrid; once is enough.
void installGridAccessibility();

// Tells assistive technology that the focus is on the grid's current cell,
// and where that cell is.
void announceCurrentCell(MatrixGrid *grid);
// Tells where the focused current cell is ("row 2, column 3").
void announceCurrentPlace(MatrixGrid *grid);

// The child number of a cell (row and column from 0) among the table's
// children, the header cells counted as Qt's item views count them.
int gridChildIndex(const MatrixGrid *grid, int row, int column);

} // namespace orvalen
