#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <vector>

class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QWidget;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::stock::postings::forms {

// The lookup box of stock places (type code 7), showing the place's name.
ui::BaseComboText* lagerortBox(QWidget* parent, const QString& name);
// The lookup box of articles: type code 62 (products, assemblies, laser parts) or 2, showing
// the short name, matching the number.
ui::BaseComboText* artikelBox(QWidget* parent, const QString& name, int typ = 62);
// A number box of the given decimals, negative values allowed, 0 at opening.
QDoubleSpinBox* mengenBox(QWidget* parent, const QString& name, int decimals = 3);
// A date box, today at opening.
QDateEdit* datumBox(QWidget* parent, const QString& name);
// The box's value as an exact decimal of its decimals.
db::Decimal wert(const QDoubleSpinBox& box);
void setzen(QDoubleSpinBox& box, const db::Decimal& value);

// The numbered lines of the transfer and the production report: an article box and a quantity.
struct ArtikelZeilen {
    std::vector<ui::BaseComboText*> artikel;
    std::vector<QDoubleSpinBox*> mengen;
};
// `count` lines under the headers "Artikel" and `mengenTitel`, from row `ab` of the grid.
ArtikelZeilen artikelZeilen(QWidget* parent, QGridLayout& grid, int ab, int count, const QString& mengenTitel);

}  // namespace mivo::stock::postings::forms
