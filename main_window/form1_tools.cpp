// The note-ID tools, the formula check and the Designer help lists of the main window.
// Controls served: none yet.
#include "main_window/form1.h"
#include "ui_form1.h"

void Form1::connectToolHandlers() {}
