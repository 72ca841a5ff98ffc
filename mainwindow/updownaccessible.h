#pragma once
// What assistive technology sees of an UpDown and of the field it writes
// into: each a spin box with its value, its range and a step of 1, which it
// can step or set. The two arrows are parts of it, not controls of their own.

namespace orvalen {

class UpDown;

// Makes Qt's accessibility use this interface for every UpDown and
// UpDownField; once is enough.
void installUpDownAccessibility();

// Tells assistive technology that the value shown is now value, of the
// UpDown and of its field.
void announceValue(UpDown *upDown, int value);

} // namespace orvalen
