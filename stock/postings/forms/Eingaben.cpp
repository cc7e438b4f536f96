/*
 * Provides the input widgets that the posting forms share and converts between number boxes and
 * exact decimals. Each factory gives its widget a parent, which owns it, and an object name.
 * Values enter a box through setzen and leave through wert, both bound to the box's number of
 * decimals.
 */
#include "stock/postings/forms/Eingaben.h"

#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

namespace mivo::stock::postings::forms {

namespace F = mivo::fields;

ui::BaseComboText* lagerortBox(QWidget* parent, const QString& name) {
    auto* box = new ui::BaseComboText(parent);
    box->setObjectName(name);
    box->settings.ntype = 7;
    box->settings.ctable = QString::fromLatin1(F::lagerplatz::kTable);
    box->settings.canzeigefeld = QString::fromLatin1(F::lagerplatz::lpl_cbez);
    return box;
}

ui::BaseComboText* artikelBox(QWidget* parent, const QString& name, int typ) {
    auto* box = new ui::BaseComboText(parent);
    box->setObjectName(name);
    box->settings.ntype = typ;
    box->settings.ctable = QString::fromLatin1(F::artikel::kTable);
    box->settings.canzeigefeld = QString::fromLatin1(F::artikel::art_ckbez);
    box->settings.cnummerfeld = QString::fromLatin1(F::artikel::art_nnr);
    return box;
}

QDoubleSpinBox* mengenBox(QWidget* parent, const QString& name, int decimals) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(decimals);
    // The default range of 0 to 99.99 would clamp larger and negative values. It is set after the
    // decimals, because Qt rounds the limits to them.
    box->setRange(-999999999.0, 999999999.0);
    box->setValue(0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QDateEdit* datumBox(QWidget* parent, const QString& name) {
    auto* box = new QDateEdit(QDate::currentDate(), parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return box;
}

// Rescaling removes the binary remainder of the double, so 0.1 in a two-decimal box comes back as
// 0.10. If either conversion fails, the result is a default Decimal.
db::Decimal wert(const QDoubleSpinBox& box) {
    const auto d = db::Decimal::fromDouble(box.value());
    return d ? d->rescaled(box.decimals()).value_or(db::Decimal()) : db::Decimal();
}

// The box rounds to its decimals: 1.234 shows as 1.23 with two.
void setzen(QDoubleSpinBox& box, const db::Decimal& value) { box.setValue(value.toDouble()); }

// With ab = 3 and count = 2 the headers take row 3 and the lines rows 4 and 5. Equal indexes in
// both vectors belong to the same line.
ArtikelZeilen artikelZeilen(QWidget* parent, QGridLayout& grid, int ab, int count, const QString& mengenTitel) {
    ArtikelZeilen z;
    grid.addWidget(new QLabel(QStringLiteral("Artikel"), parent), ab, 1);
    grid.addWidget(new QLabel(mengenTitel, parent), ab, 2);
    for (int i = 0; i < count; ++i) {
        grid.addWidget(new QLabel(QString::number(i + 1), parent), ab + 1 + i, 0);
        z.artikel.push_back(artikelBox(parent, QStringLiteral("artikel%1").arg(i + 1)));
        z.mengen.push_back(mengenBox(parent, QStringLiteral("menge%1").arg(i + 1)));
        grid.addWidget(z.artikel.back(), ab + 1 + i, 1);
        grid.addWidget(z.mengen.back(), ab + 1 + i, 2);
    }
    grid.setColumnStretch(1, 1);
    return z;
}

}  // namespace mivo::stock::postings::forms
