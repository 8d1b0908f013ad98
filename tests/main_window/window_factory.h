#pragma once

#include <QStringList>
#include <memory>

class QWidget;

// Every window of the program, created by its class name.
const QStringList& windowNames();

// A new window of that name; nothing for an unknown name.
std::unique_ptr<QWidget> createWindow(const QString& name);
