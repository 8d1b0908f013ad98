#pragma once

namespace notes::automation {

// Gives the formula engine the views, profile documents and status texts of this layer. It runs by
// itself when the library is loaded; calling it again does no harm.
void registerFormulaServices();

}  // namespace notes::automation
