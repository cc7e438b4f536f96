/*
 * Makes the controls for bill lines and fills the ones that are not bound to a field. Boxes and
 * lookups are tied to the buffer kZeilenpuffer through the caller's binder, while the totals are
 * read from the separate list cursor kCurStueckliste. Nothing is kept between calls; the widgets
 * belong to the parent passed in.
 */
#include "articles/bom/forms/Zeilenbausteine.h"

#include "articles/Rechnen.h"
#include "articles/bom/Zeilenliste.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace ein = mivo::fields::mengeneinheit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A total with German grouping and decimal comma, whatever the workstation's language.
QString gruppiert(const Decimal& d, int stellen) {
    // Rounding happens in decimal before the step to double, so the binary form of the number does
    // not decide a borderline digit. 1234.5 with two places gives "1.234,50".
    return QLocale(QLocale::German, QLocale::Germany).toString(rechnen::runden(d, stellen).toString().toDouble(), 'f', stellen);
}

}  // namespace

QLabel* beschriftung(QWidget* parent, const char* text) { return new ui::BaseLabel(n(text), parent); }

QLineEdit* anzeigefeld(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(n(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

ui::BaseTextBox* zeilenfeld(QWidget* parent, ui::Binder& binder, const char* feld, const char* name) {
    auto* t = new ui::BaseTextBox(parent);
    t->setObjectName(n(name));
    binder.bind(*t, kZeilenpuffer, n(feld));
    return t;
}

ui::BaseComboText* zeilennachschlag(QWidget* parent, ui::Binder& binder, const Zeilennachschlag& z, bool* gebunden) {
    auto* c = new ui::BaseComboText(parent);
    c->setObjectName(n(z.name));
    c->settings.ntype = z.typ;
    c->settings.canzeigefeld = n(z.anzeige);
    if (!z.text.isEmpty())
        c->controlsource2 = kZeilenpuffer + QLatin1Char('.') + z.text;
    // Binding depends on the registry knowing the type; otherwise the lookup stays visible but
    // takes no input, and the caller can learn this through `gebunden`.
    const bool da = ui::lookupTypeRow(z.typ).has_value();
    if (da)
        binder.bind(*c, kZeilenpuffer, n(z.feld));
    else
        c->setEnabled(false);
    if (gebunden)
        *gebunden = da;
    return c;
}

void einheitenFuellen(db::Database& db, std::initializer_list<QComboBox*> boxen) {
    QSqlQuery e = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", ein::ein_nid, ein::ein_cbez,
                                      ein::kTable, ein::ein_cbez)
                              .arg(db.falseLiteral()));
    // The empty entry goes in first and so has index 0, which callers can fall back on for a
    // missing unit.
    for (QComboBox* c : boxen)
        c->addItem(QString(), qint64(0));
    // The result is read through once, so the boxes form the inner loop; with the loops swapped
    // only the first box would get units.
    while (e.next())
        for (QComboBox* c : boxen)
            c->addItem(e.value(1).toString().trimmed(), e.value(0).toLongLong());
}

void summenZeigen(db::DataSession& session, const Summenfelder& f) {
    // Before the list has been built the fields simply keep their texts.
    const db::Cursor* c = session.cursor(kCurStueckliste);
    if (!c)
        return;
    const Summen t = summen(*c);
    if (!frame::appContext().user.ldarfnichtekpreis)
        f.material->setText(gruppiert(t.material, 2));
    f.teile->setText(QLocale(QLocale::German, QLocale::Germany).toString(t.teile.normalized().toString().toDouble()));
    f.gewicht->setText(gruppiert(t.gewicht, 3));
    f.flaeche->setText(gruppiert(t.flaeche, 3));
}

}  // namespace mivo::articles::bom
