#pragma once
// Names the three matrices of the calculator and their panels.

namespace orvalen {

enum class Panel { A, B, C };

// The operands are the panels the user edits; C only shows results.
enum class Operand { A, B };

constexpr Panel panelOf(Operand operand)
{
    return operand == Operand::A ? Panel::A : Panel::B;
}

} // namespace orvalen
