/*
 * Builds an input form from the field definitions of a folder and stores the entries for one
 * article. The constructor prepares the field table, reads the values and creates one widget per
 * definition; `geoeffnet_` becomes true only if all of that succeeded. Each widget carries its
 * lower-cased column name as object name, by which `feld` finds it again. On OK, `okClick`
 * collects the entries through `wert` and writes them in one call.
 */
#include "masters/properties/forms/Afelder2Dialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace mivo::masters::properties::forms {

Afelder2Dialog::Afelder2Dialog(const ui::FormSetup& setup, qint64 artikelId, qint64 folderId, QWidget* parent)
    : StandardForm(setup, parent), artikel_(artikelId), ordner_(folderId) {
    setObjectName(QStringLiteral("afelder2"));
    setWindowTitle(QStringLiteral("Zusatzfelder"));
    db::Database& db = session().database();
    defs_ = felddefinitionen(db, folderId);
    // Without definitions or a valid article the form stays empty, with `ok` and `abbrechen` not
    // created here and `geoeffnet_` not set.
    if (defs_.empty() || artikelId <= 0)
        return;
    // Runs before the values are read from the table; if it reports an error, nothing is read and
    // no widgets are created.
    if (const QString fehler = feldtabelleAufbauen(db, folderId); !fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Zusatzfelder"));
        return;
    }
    const QVariantMap werte = feldwerteLesen(db, folderId, artikelId);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const Felddefinition& d : defs_) {
        // The lower-cased name is the key for the values read, the widget's object name and the
        // values written, so all three must use the same form.
        const QString spalte = d.kbez.toLower();
        const QVariant v = werte.value(spalte);
        const QString typ = d.typ.toLower();
        QWidget* w = nullptr;
        if (typ == QLatin1String("logisch")) {
            auto* c = new QCheckBox(this);
            c->setChecked(v.toBool());
            w = c;
        } else if (typ == QLatin1String("datum")) {
            auto* e = new QDateEdit(this);
            e->setCalendarPopup(true);
            // A date edit cannot be empty, so its minimum, 1 January of year 1, plays that part:
            // Qt shows the special value text whenever the minimum is set. The text is a blank
            // because an empty one would switch this off.
            e->setMinimumDate(QDate(1, 1, 1));
            e->setSpecialValueText(QStringLiteral(" "));
            const QDate datum = v.toDate();
            e->setDate(datum.isValid() && datum.year() > 1 ? datum : QDate(1, 1, 1));
            w = e;
        } else if (typ == QLatin1String("auswahl")) {
            auto* c = new QComboBox(this);
            c->setEditable(true);
            // Each run of CR and LF characters separates two choices, so CRLF line ends and blank
            // lines add no empty entries. The box is editable, so a stored value outside the list
            // can still be shown.
            c->addItems(d.auswahl.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts));
            c->setCurrentText(v.toString());
            w = c;
        } else {
            auto* e = new QLineEdit(this);
            if (typ == QLatin1String("numerisch")) {
                e->setValidator(new QDoubleValidator(-99999999.99, 99999999.99, 2, e));
                // A missing value leaves the field empty instead of showing 0.00.
                e->setText(v.isValid() ? QString::number(v.toDouble(), 'f', 2) : QString());
            } else {
                e->setMaxLength(150);
                e->setText(v.toString().trimmed());
            }
            w = e;
        }
        w->setObjectName(spalte);
        form->addRow(d.name, w);
        felder_.push_back(w);
    }
    layout->addLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    geoeffnet_ = true;
}

QWidget* Afelder2Dialog::feld(const QString& kbez) const { return findChild<QWidget*>(kbez.toLower()); }

// The widget's class decides how it is read. If `feld` finds nothing, every cast gives null and
// the result is an invalid QVariant. An empty date comes back as 1 January of year 1.
QVariant Afelder2Dialog::wert(const Felddefinition& d) const {
    QWidget* w = feld(d.kbez);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked();
    if (auto* e = qobject_cast<QDateEdit*>(w))
        return e->date();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e)
        return {};
    if (d.typ.compare(QLatin1String("Numerisch"), Qt::CaseInsensitive) == 0)
    {
        // The widget's locale is tried first; if it cannot read the text, a comma is taken as the
        // decimal point. Under a German locale "12,5" is read directly and returned as "12.50".
        // Text that neither attempt can read, an empty field included, gives "0.00".
        bool gelesen = false;
        double zahl = e->locale().toDouble(e->text(), &gelesen);
        if (!gelesen)
            zahl = QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return QString::number(zahl, 'f', 2);
    }
    return e->text();
}

bool Afelder2Dialog::okClick() {
    QVariantMap werte;
    for (const Felddefinition& d : defs_)
        werte.insert(d.kbez.toLower(), wert(d));
    // On an error the dialog is not finished, so the user keeps the entries and can try again.
    if (const QString fehler = feldwerteSchreiben(session().database(), ordner_, artikel_, werte); !fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Zusatzfelder"));
        return false;
    }
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::masters::properties::forms
