/*
 * Edits one absence day of a person, held as two rows of the form's session: the day itself (kTag)
 * and one booking on it (kBuchung). The constructor loads or creates both rows before it builds
 * the fields, and the other methods fetch the cursors again by name, so both must stay open as
 * long as the form lives. anzeigen() copies from the rows to the fields, while stundenRechnen()
 * and the edit handlers copy back. A change of date goes through datumSetzen(), which checks for a
 * clash and refills the times. beforeSave() completes the booking from the day just before the
 * save.
 */
#include "time/absences/forms/FehlzeitenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/absences/Fehlzeitbuchung.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace mivo::time::absences::forms {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace K = mivo::fields::kostst;
namespace P = mivo::fields::person;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
const QString kTag = QStringLiteral("fehlzeiten_tag");
const QString kBuchung = QStringLiteral("fehlzeiten_buchung");

QLineEdit* zeitfeld(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // With this mask an empty field reads as ":" and not as an empty string; stundenRechnen()
    // checks for that.
    e->setInputMask(QStringLiteral("99:99"));
    e->setMaximumWidth(70);
    return e;
}

// Hours as the user reads and types them: decimal comma.
QString stundenText(double h) { return QLocale(QLocale::German).toString(h, 'f', 2); }
// Tries the German form first, then the plain one with a decimal point. "7,5" gives 7.5, while
// "1.234" is read as 1234, because the point groups thousands in German. Text that neither form
// accepts, an empty field included, gives 0.
double stundenLesen(const QString& text) {
    bool ok = false;
    const double h = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    return ok ? h : text.trimmed().toDouble();
}

// A cost-centre lookup of the type code, shown by name, typed by number.
ui::BaseComboText* kostenstellenbox(QWidget* parent, const QString& name, int typ) {
    auto* box = new ui::BaseComboText(parent);
    box->setObjectName(name);
    box->settings.ntype = typ;
    box->settings.canzeigefeld = n(K::kos_cbez);
    box->settings.cnummerfeld = n(K::kos_nr);
    return box;
}

}  // namespace

// tagId > 0 opens a stored day and takes the person from it, overriding the argument; otherwise a
// new day is created for the given person. buchungId > 0 picks one booking, otherwise the first
// booking of the day by id is used.
FehlzeitenForm::FehlzeitenForm(const ui::FormSetup& setup, qint64 tagId, qint64 person, qint64 buchungId, const QDate& tagDatum,
                               QWidget* parent)
    : StandardForm2(setup, parent), person_(person) {
    setObjectName(QStringLiteral("fehlzeiten"));
    setWindowTitle(QStringLiteral("Fehlzeit"));
    titleLabel()->setText(QStringLiteral("Fehlzeit"));
    setModal(true);
    db::Database& db = session().database();
    const QDate d = tagDatum.isValid() ? tagDatum : QDate::currentDate();
    // For a new day the cursor is opened on the key -1, so that it has the table ready for the
    // append below without loading a stored day.
    db::Cursor& tag = session().openTable(n(A::kTable), kTag, db::OpenSpec::byKey(n(A::azi_nid), tagId > 0 ? tagId : -1));
    if (tagId > 0) {
        if (!tag.first()) {
            frame::basemsgbox(QStringLiteral("Arbeitszeit-Ist nicht gefunden"), frame::IconStop);
            // Leaves before a single field is created: the widget pointers stay null and
            // geoeffnet() stays false, so a caller has to ask geoeffnet() before using the form.
            return;
        }
        person_ = tag.value(n(A::azi_nperid)).toInt();
    } else {
        const Tagesmodell m = Modellabfrage(db).wotag(d, {}, person_);
        // Looks for a day this person already has on the date, deleted rows aside. If there is
        // one, the new row is left without date and times; the date field then shows today, and
        // beforeSave() sends the chosen date through datumSetzen().
        const bool belegt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", A::azi_nid, A::kTable,
                                                  A::azi_nperid, A::azi_ddatum) +
                                          db.falseLiteral(),
                                      {person_, d})
                                .isValid();
        tag.appendWithDefaults();
        tag.setValue(n(A::azi_nperid), person_);
        if (!belegt) {
            tag.setValue(n(A::azi_ddatum), d);
            tag.setValue(n(A::azi_cvon), m.zeile().von);
            tag.setValue(n(A::azi_cbis), m.zeile().bis);
            const Tageszeiten z = tageszeiten(d, m.zeile().von, m.zeile().bis, 0);
            // The model gives begin, end and net hours but the row needs a break, so the break is
            // the difference. A span of 8.5 hours with 8 model hours gives 0.5; a model with more
            // hours than its span gives 0, not a negative break.
            tag.setValue(n(A::azi_npause), db::Value::numeric(runden2(std::max(0.0, z.nHours - m.zeile().stunden)), 2));
        }
    }
    db::OpenSpec spec;
    spec.where = buchungId > 0 ? db::sqlText(u"{} = ?", I::ist_nid) : db::sqlText(u"{} = ?", I::ist_naziid);
    spec.params = {buchungId > 0 ? buchungId : tag.id()};
    spec.order = n(I::ist_nid);
    db::Cursor& buchung = session().openTable(n(I::kTable), kBuchung, spec);
    // A day without a booking gets one here, tied to it through the day's id, so the fields below
    // have a row to work on in either case.
    if (!buchung.first()) {
        buchung.appendWithDefaults();
        buchung.setValue(n(I::ist_naziid), tag.id());
        buchung.setValue(n(I::ist_nperid), person_);
        // As the range booking does: the absence is booked on the person's own cost centre.
        buchung.setValue(n(I::ist_nkosid),
                         db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_nkosid, P::kTable, P::per_nid), {person_}).toLongLong());
    }

    auto* raster = new QGridLayout;
    int zeile = 0;
    // Adds a labelled row and moves the row counter on, so the order of the calls is the order on
    // screen.
    const auto reihe = [&](const char* text, QWidget* w) {
        raster->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), zeile, 0);
        raster->addWidget(w, zeile++, 1);
    };
    datum = new QDateEdit(this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    datum->setCalendarPopup(true);
    reihe("Datum", datum);
    von = zeitfeld(this, QStringLiteral("von"));
    reihe("von Uhrzeit", von);
    bis = zeitfeld(this, QStringLiteral("bis"));
    reihe("bis Uhrzeit", bis);
    pausen = new QLineEdit(this);
    pausen->setObjectName(QStringLiteral("pausen"));
    reihe("Pausen", pausen);
    tagesstunden = new QLineEdit(this);
    tagesstunden->setObjectName(QStringLiteral("tagesstunden"));
    tagesstunden->setReadOnly(true);
    reihe("Stunden", tagesstunden);
    kostenstelle = kostenstellenbox(this, QStringLiteral("kostenstelle"), 25);
    reihe("Kostenstelle", kostenstelle);
    fehlzeit = kostenstellenbox(this, QStringLiteral("fehlzeit"), 125);
    reihe("Fehlzeit:", fehlzeit);
    // The cost centre the time is booked on, and the absence kind, where the time lists and
    // accounts look for it.
    binder().bind(*kostenstelle, kBuchung, n(I::ist_nkosid));
    binder().bind(*fehlzeit, kBuchung, n(I::ist_nkosid2));
    for (ui::BaseComboText* box : {kostenstelle, fehlzeit})
        box->Init();
    stunden = new QLineEdit(this);
    stunden->setObjectName(QStringLiteral("stunden"));
    reihe("Stunden", stunden);
    bemerkung = new QLineEdit(this);
    bemerkung->setObjectName(QStringLiteral("bemerkung"));
    reihe("Bemerkung", bemerkung);
    contentLayout()->addLayout(raster);
    zeitbuchungen = new ui::BaseButton(QStringLiteral("Zeitbuchungen"), this);
    zeitbuchungen->setObjectName(QStringLiteral("zeitbuchungen"));
    contentLayout()->addWidget(zeitbuchungen);
    // Must come after all fields exist, since it fills them and ends in stundenRechnen(), which
    // reads them back.
    anzeigen();

    connect(datum, &QDateEdit::editingFinished, this, [this] {
        // After a refusal the row still holds the former date, so showing the row again puts that
        // date back into the field.
        if (!datumSetzen(datum->date()))
            anzeigen();
    });
    // These three belong to the day row. One handler stores them together and works out the day's
    // hours anew.
    for (QLineEdit* e : {von, bis, pausen})
        connect(e, &QLineEdit::editingFinished, this, [this] { stundenRechnen(); });
    // Hours and note of the booking reach the row only through their own handlers; beforeSave()
    // does not read the two fields again. The hours are stored with four decimals, the day's
    // values with two.
    connect(stunden, &QLineEdit::editingFinished, this, [this] {
        session().cursor(kBuchung)->setValue(n(I::ist_nte), db::Value::numeric(stundenLesen(stunden->text()), 4));
    });
    connect(bemerkung, &QLineEdit::editingFinished, this,
            [this] { session().cursor(kBuchung)->setValue(n(I::ist_mbem), db::Value::memo(bemerkung->text())); });
    connect(zeitbuchungen, &QPushButton::clicked, this, [this] {
        // Date and person are taken out first, because the pending changes are dropped and this
        // form is closed before the entry form opens with them.
        const QDate tagDatum = datum->date();
        const qint64 wer = person_;
        session().revertAll();
        close();
        nav::openEntryForm({QStringLiteral("istzeit"), {wer, tagDatum}, false, false});
    });
    autosperr = false;
    geoeffnet_ = init();
}

// Shows what the two rows hold. It is not purely a display: the closing stundenRechnen() writes
// times, break and hours back to the day row, so the fields have to be filled before it runs.
void FehlzeitenForm::anzeigen() {
    const db::Cursor& tag = *session().cursor(kTag);
    const db::Cursor& b = *session().cursor(kBuchung);
    // Keeps the date field from sending signals until the method returns, so filling it cannot
    // start another date change.
    const QSignalBlocker s1(datum);
    datum->setDate(tag.value(n(A::azi_ddatum)).toDate().isValid() ? tag.value(n(A::azi_ddatum)).toDate() : QDate::currentDate());
    von->setText(tag.value(n(A::azi_cvon)).toString());
    bis->setText(tag.value(n(A::azi_cbis)).toString());
    pausen->setText(stundenText(tag.value(n(A::azi_npause)).toDouble()));
    kostenstelle->Refresh();
    fehlzeit->Refresh();
    stunden->setText(stundenText(b.value(n(I::ist_nte)).toDouble()));
    bemerkung->setText(b.value(n(I::ist_mbem)).toString());
    stundenRechnen();
}

// Takes its input from the fields, not from the row, and stores it along with the result. From
// 08:00 to 16:30 with a break of 0,5 the day gets 8.00 hours.
void FehlzeitenForm::stundenRechnen() {
    db::Cursor& tag = *session().cursor(kTag);
    const double pause = stundenLesen(pausen->text());
    // An empty time field is stored as a null string, not as the bare ":" left by the input mask.
    tag.setValue(n(A::azi_cvon), von->text() == QLatin1String(":") ? QString() : von->text());
    tag.setValue(n(A::azi_cbis), bis->text() == QLatin1String(":") ? QString() : bis->text());
    tag.setValue(n(A::azi_npause), db::Value::numeric(pause, 2));
    const Tageszeiten z = tageszeiten(datum->date(), von->text(), bis->text(), pause);
    // Without both a valid begin and a valid end the day counts 0 hours.
    const double h = z.tStart.isValid() && z.tEnd.isValid() ? runden2(z.nHours) : 0;
    tag.setValue(n(A::azi_nstd), db::Value::numeric(h, 2));
    tagesstunden->setText(stundenText(h));
}

bool FehlzeitenForm::datumSetzen(const QDate& d) {
    db::Cursor& tag = *session().cursor(kTag);
    db::Database& db = session().database();
    // The day's own id is left out of the search, so a row does not clash with itself, and deleted
    // days do not block a date.
    const QVariant anderer = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <> ? AND \"row_deleted\" = ", A::azi_nid,
                                                   A::kTable, A::azi_nperid, A::azi_ddatum, A::azi_nid) +
                                           db.falseLiteral(),
                                       {person_, d, tag.id()});
    if (anderer.isValid()) {
        frame::basemsgbox(QStringLiteral("Tag ist bereits vorhanden"), frame::IconStop, QStringLiteral(" "));
        return false;
    }
    // An unchanged date returns here, before the model is read, so times the user has typed are
    // not overwritten when the date field merely loses the focus.
    if (tag.value(n(A::azi_ddatum)).toDate() == d)
        return true;
    tag.setValue(n(A::azi_ddatum), d);
    const Tagesmodell m = Modellabfrage(db).wotag(d);
    tag.setValue(n(A::azi_cvon), m.zeile().von);
    tag.setValue(n(A::azi_cbis), m.zeile().bis);
    const Tageszeiten z = tageszeiten(d, m.zeile().von, m.zeile().bis, 0);
    // The break is worked out as in the constructor, but only when aktuell is not negative;
    // otherwise it is 0.
    tag.setValue(n(A::azi_npause), db::Value::numeric(m.aktuell >= 0 ? runden2(std::max(0.0, z.nHours - m.zeile().stunden)) : 0.0, 2));
    anzeigen();
    return true;
}

// Returns false only when the day still has no date and datumSetzen() refuses the one in the
// field.
bool FehlzeitenForm::beforeSave() {
    db::Cursor& tag = *session().cursor(kTag);
    if (!tag.value(n(A::azi_ddatum)).toDate().isValid() && !datumSetzen(datum->date()))
        return false;
    // Run once more so that the row matches the fields as they stand at the save.
    stundenRechnen();
    db::Cursor& b = *session().cursor(kBuchung);
    // The kind follows the absence kind; a booking without one, from its cost centre.
    const qint64 fehlzeitId = b.value(n(I::ist_nkosid2)).toInt();
    // The absence kind wins when it is set; with 0 there, the cost centre supplies the type
    // instead.
    const qint64 kos = fehlzeitId != 0 ? fehlzeitId : b.value(n(I::ist_nkosid)).toInt();
    const int typ = int(session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_ntyp, K::kTable, K::kos_nid), {kos}).toInt());
    b.setValue(n(I::ist_nart), artDerTagesbuchung(typ, int(b.value(n(I::ist_nart)).toInt())));
    // The booking repeats the day's date, at midnight, and takes it from the row, so it follows a
    // date changed in this form.
    b.setValue(n(I::ist_ddatum), QDateTime(tag.value(n(A::azi_ddatum)).toDate(), QTime(0, 0)));
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::time::absences::forms
