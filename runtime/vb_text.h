#pragma once

#include <QString>

namespace runtime {

// The text without the blanks (character 32) at its start and end. Tabs, line ends and other white
// space stay: unlike QString::trimmed(), which strips them too.
QString Trim(const QString& text);

}  // namespace runtime
