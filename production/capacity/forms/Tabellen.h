#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

namespace mivo::production::capacity::forms {

// A read-only list in font size 8 whose columns fit their contents.
QTableWidget* leseliste(const QStringList& koepfe, QWidget* parent);
void zeileAnfuegen(QTableWidget* t, const QStringList& werte);
void anpassen(QTableWidget* t);

}  // namespace mivo::production::capacity::forms
