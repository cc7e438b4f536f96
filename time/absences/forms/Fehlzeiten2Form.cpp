/*
 * Builds the dialog that books one absence kind for one or several persons, and turns its fields
 * into booking runs when the form is saved. The constructor fills the fields from the
 * Fehlzeiten2Aufruf it was opened with and keeps that struct, because beforeSave() reads it again
 * to choose between a date range, single days and a list of persons. beforeSave() checks the
 * input, packs it into a Fehlzeitauftrag and lets one Fehlzeitbuchung work through the persons or
 * days. The bookings stay pending in the form's session until the save that follows a true result.
 */
#include "time/absences/forms/Fehlzeiten2Form.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/absences/Fehlzeitbuchung.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace mivo::time::absences::forms {

namespace K = mivo::fields::kostst;
namespace P = mivo::fields::person;

namespace {

QDateEdit* datumsfeld(QWidget* parent, const QString& name, const QDate& d) {
    auto* e = new QDateEdit(d, parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

}  // namespace

// With person > 0 the title carries the name read from the database; for a list of persons (-1) it
// stays plain. Without a valid datum both date fields start on today.
Fehlzeiten2Form::Fehlzeiten2Form(const ui::FormSetup& setup, Fehlzeiten2Aufruf aufruf, QWidget* parent)
    : StandardForm2(setup, parent), aufruf_(std::move(aufruf)) {
    setObjectName(QStringLiteral("fehlzeiten2"));
    db::Database& db = session().database();
    QString titel = QStringLiteral("Fehlzeiten");
    if (aufruf_.person > 0)
        titel = QStringLiteral("Fehlzeiten für ") +
                db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {aufruf_.person}).toString().trimmed();
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    const QDate tag = aufruf_.datum.isValid() ? aufruf_.datum : QDate::currentDate();

    auto* raster = new QGridLayout;
    auto* vonLabel = new ui::BaseLabel(QStringLiteral("von Datum"), this);
    auto* bisLabel = new ui::BaseLabel(QStringLiteral("bis Datum"), this);
    vonDatum = datumsfeld(this, QStringLiteral("von"), tag);
    bisDatum = datumsfeld(this, QStringLiteral("bis"), tag);
    raster->addWidget(vonLabel, 0, 0);
    raster->addWidget(vonDatum, 0, 1);
    raster->addWidget(bisLabel, 1, 0);
    raster->addWidget(bisDatum, 1, 1);
    // With marked days the range fields are hidden but still exist, so beforeSave() can read them
    // in each mode without a null check.
    for (QWidget* w : {static_cast<QWidget*>(vonLabel), static_cast<QWidget*>(bisLabel), static_cast<QWidget*>(vonDatum),
                       static_cast<QWidget*>(bisDatum)})
        w->setVisible(!aufruf_.mitTagen);
    // "bis" never lies before "von".
    connect(bisDatum, &QDateEdit::editingFinished, this, [this] {
        if (bisDatum->date() < vonDatum->date())
            bisDatum->setDate(vonDatum->date());
    });
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Fehlzeit"), this), 2, 0);
    fehlzeit = new QComboBox(this);
    fehlzeit->setObjectName(QStringLiteral("fehlzeit"));
    // The blank first entry carries the id 0, which beforeSave() rejects, so the user has to pick
    // a kind deliberately.
    fehlzeit->addItem(QString(), qint64(0));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} > 1 AND \"row_deleted\" = ", K::kos_nid, K::kos_cbez, K::kTable, K::kos_ntyp) +
                          db.falseLiteral() + db::sqlText(u" ORDER BY {}", K::kos_cbez));
    while (q.next())
        fehlzeit->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    raster->addWidget(fehlzeit, 2, 1, 1, 2);
    contentLayout()->addLayout(raster);

    auto* tage = new QGroupBox(QStringLiteral("Eintragen an folgenden Tagen"), this);
    auto* tageRaster = new QGridLayout(tage);
    const char* namen[] = {"Montags", "Dienstags", "Mittwochs", "Donnerstags", "Freitags", "Samstags", "Sonntags"};
    for (int i = 0; i < 7; ++i) {
        // Index 0 is Monday. beforeSave() copies the ticks into the order by index, so the order
        // of the names here must not change on its own.
        wochentage[std::size_t(i)] = new QCheckBox(QString::fromUtf8(namen[i]), tage);
        wochentage[std::size_t(i)]->setObjectName(QString::fromUtf8(namen[i]).toLower());
        wochentage[std::size_t(i)]->setChecked(i < 5);
        // Four rows, filled column by column: Friday (4) lands in row 0, column 1 and Sunday (6)
        // in row 2, column 1. That leaves row 3, column 1 free for the "Alle Werktage" button.
        tageRaster->addWidget(wochentage[std::size_t(i)], i % 4, i / 4);
    }
    alleWerktage = new QPushButton(QStringLiteral("Alle Werktage"), tage);
    alleWerktage->setObjectName(QStringLiteral("alleWerktage"));
    alleWerktage->setCheckable(true);
    // Set before the signal is connected, so no toggle runs here; it matches the five weekdays
    // already ticked above. Later the link goes one way: unticking a single day does not change
    // the button.
    alleWerktage->setChecked(true);
    connect(alleWerktage, &QPushButton::toggled, this, [this](bool an) {
        for (int i = 0; i < 5; ++i)
            wochentage[std::size_t(i)]->setChecked(an);
    });
    tageRaster->addWidget(alleWerktage, 3, 1);
    contentLayout()->addWidget(tage);

    ausserFerien = new QCheckBox(QStringLiteral("außer in Ferien"), this);
    ausserFerien->setObjectName(QStringLiteral("ausserFerien"));
    auto* art = new QHBoxLayout;
    ganzeTage = new QRadioButton(QStringLiteral("Ganze Tage"), this);
    ganzeTage->setObjectName(QStringLiteral("ganzeTage"));
    halbeTage = new QRadioButton(QStringLiteral("Halbe Tage"), this);
    halbeTage->setObjectName(QStringLiteral("halbeTage"));
    ganzeTage->setChecked(true);
    // The group keeps the two buttons exclusive, so beforeSave() needs to read only halbeTage.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(ganzeTage);
    gruppe->addButton(halbeTage);
    art->addWidget(ausserFerien);
    art->addStretch(1);
    art->addWidget(ganzeTage);
    art->addWidget(halbeTage);
    contentLayout()->addLayout(art);
    auto* notiz = new QHBoxLayout;
    notiz->addWidget(new ui::BaseLabel(QStringLiteral("Hinweistext"), this));
    hinweis = new QLineEdit(this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    notiz->addWidget(hinweis, 1);
    contentLayout()->addLayout(notiz);
    autosperr = false;
    geoeffnet_ = init();
}

// Returns false without a booking when no kind is chosen. Otherwise it books into the session and
// returns true.
bool Fehlzeiten2Form::beforeSave() {
    const qint64 kostenstelle = fehlzeit->currentData().toLongLong();
    if (kostenstelle <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Kostenstelle aus"));
        return false;
    }
    // The handler in the constructor hangs on "bis" alone, so moving "von" afterwards can still
    // turn the range round. With 10 to 14 March entered and "von" then set to 20 March, "bis"
    // becomes 20 March too.
    if (bisDatum->date() < vonDatum->date())
        bisDatum->setDate(vonDatum->date());
    // What an earlier OK left pending after a failed save is booked anew, not twice.
    session().revertAll();
    Fehlzeitauftrag a;
    a.kostenstelle = kostenstelle;
    for (int i = 0; i < 7; ++i)
        a.wochentage[std::size_t(i)] = wochentage[std::size_t(i)]->isChecked();
    a.ausserFerien = ausserFerien->isChecked();
    a.halbeTage = halbeTage->isChecked();
    a.hinweis = hinweis->text();
    // One run object serves all persons and days of this OK, with the same order for each of them.
    Fehlzeitbuchung lauf(session(), a);
    // Called after each buchen(), so the list of planned employees appears between two persons or
    // days and not once at the end.
    const auto zeigen = [&] {
        if (!lauf.eingeplant().empty())
            frame::fehlermeldungen(session(), QStringLiteral("Einplante Mitarbeiter"), this);
    };
    // The list of persons is tested first, so for -1 the date range counts and mitTagen is not
    // looked at.
    if (aufruf_.person == -1) {
        for (const qint64 p : aufruf_.personen) {
            lauf.buchen(p, vonDatum->date(), bisDatum->date());
            zeigen();
        }
    } else if (aufruf_.mitTagen) {
        // Each marked day is booked as a range of its own. With 3 and 5 March marked there are two
        // calls, and 4 March is not touched.
        for (const QDate& d : aufruf_.tage) {
            lauf.buchen(aufruf_.person, d, d);
            zeigen();
        }
    } else {
        lauf.buchen(aufruf_.person, vonDatum->date(), bisDatum->date());
        zeigen();
    }
    // Closed only after the last report has been shown.
    session().close(QStringLiteral("fehler"));
    frame::AppContext& app = frame::appContext();
    app.refresh.laktualisieren = true;
    app.refresh.lneuereintrag = true;
    return true;
}

}  // namespace mivo::time::absences::forms
