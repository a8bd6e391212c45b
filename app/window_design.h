// The design a designer window shows, as spirona-calc's design: the three input texts as typed
// and the four factors as the window's record holds them; or, when the window cannot compute a
// design, why not.
#pragma once

#include <QString>

#include <variant>

#include "calc_design.h"

namespace spirona {

class SpironaWindow;

std::variant<calc::CalcDesign, QString> designShown(const SpironaWindow& window,
                                                    const calc::CalcOptions& options);

// "2401 MHz, 15 turns": the design in a few words.
QString designTitle(const calc::CalcDesign& design);

}  // namespace spirona
