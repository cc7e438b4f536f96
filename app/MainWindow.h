#pragma once

#include <QMainWindow>
#include <memory>

namespace mivo::app {

// The program's main window after login: the navigator over the tenant with the shipped
// registry beside the program; registry rows that could not be read are reported once.
std::unique_ptr<QMainWindow> createMainWindow();

}  // namespace mivo::app
