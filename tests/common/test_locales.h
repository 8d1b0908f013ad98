#pragma once

#include <QLocale>

// The user locales the conversion tests read and write in: a point and a comma as decimal separator,
// and a space as thousands separator.
inline const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
inline const QLocale kGerman(QLocale::German, QLocale::Germany);
inline const QLocale kFrench(QLocale::French, QLocale::France);
