/*
 * Connects an article used as measuring equipment with the task that holds its calibration
 * appointment. The links are rows of a cursor in the form's session, while the tasks are reached
 * through the entry form aufgab and through optional service functions. aktivieren() takes the
 * first visible link, remembers its task in aufgabe_ and shows the subject; the buttons then work
 * with that task. Removing links marks rows in the cursor and leaves the task itself alone.
 */
#include "articles/forms/MessmittelSeite.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QGridLayout>
#include <QStyle>
#include <QToolButton>

namespace mivo::articles {

namespace F = mivo::fields;
namespace R = F::artikel_aufgaben;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// Opens the article's link rows on first use and afterwards returns the same cursor, so rows
// marked as deleted stay marked between calls. The article number counts only for the first call
// in a session.
db::Cursor& links(db::DataSession& s, qint64 artikel) {
    const QString alias = n(R::kTable);
    if (db::Cursor* c = s.cursor(alias))
        return *c;
    return s.openTable(alias, alias, db::OpenSpec::byKey(n(R::ara_nartid), artikel));
}

// Passes a task to the service if one is registered and otherwise does nothing;
// verknuepfungenLoeschen() tells the user about a missing service.
void messmittel(qint64 aufgabe) {
    if (const auto& f = artikelDienste().messmittel)
        f(aufgabe);
}
}  // namespace

MessmittelSeite::MessmittelSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    auto* g = new QGridLayout(this);
    const auto box = [&](int zeile, const char* label, const char* name) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(label), this), zeile, 0);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(QString::fromUtf8(name));
        g->addWidget(b, zeile, 1);
        return b;
    };
    termin = box(0, "Termin für Kalibrierung:", "termin");
    // This box and the one for the next appointment only display values set by the code and are
    // bound to no field.
    termin->setReadOnly(true);
    termin->setLocked(true);
    einsatzort = box(1, "Einsatzort:", F::artzusatz::arz_ceinsatzort);
    ergebnis = box(2, "Ergebnis:", F::artzusatz::arz_cergebnis);
    naechster = box(3, "Nächster Termin:", "naechster");
    naechster->setReadOnly(true);
    naechster->setLocked(true);
    // The two editable boxes are bound only if the form has already opened the additional article
    // data; the page doesn't open it itself.
    if (kontext_.form.session().cursor(n(F::artzusatz::kTable))) {
        kontext_.form.binder().bind(*einsatzort, n(F::artzusatz::kTable), n(F::artzusatz::arz_ceinsatzort));
        kontext_.form.binder().bind(*ergebnis, n(F::artzusatz::kTable), n(F::artzusatz::arz_cergebnis));
    }
    const auto knopf = [&](QStyle::StandardPixmap bild, const char* tip, int spalte, void (MessmittelSeite::*aktion)()) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(bild));
        b->setToolTip(QString::fromUtf8(tip));
        // Positions 0 to 2 go side by side into row 0, columns 2 to 4. Position 3 goes into row 3,
        // column 2, next to the box its action fills.
        g->addWidget(b, spalte == 3 ? 3 : 0, spalte == 3 ? 2 : 2 + spalte);
        connect(b, &QToolButton::clicked, this, aktion);
        return b;
    };
    knopfNeu = knopf(QStyle::SP_FileIcon, "Neuen Termin anlegen", 0, &MessmittelSeite::neuerTermin);
    knopfOeffnen = knopf(QStyle::SP_DialogOpenButton, "Zugeordneten Termin öffnen", 1, &MessmittelSeite::terminOeffnen);
    knopfLoeschen = knopf(QStyle::SP_TrashIcon, "Zuordnung zum Termin löschen", 2, &MessmittelSeite::zuordnungLoeschen);
    knopfNaechster = knopf(QStyle::SP_BrowserReload, "Den nächsten Termin ermitteln", 3, &MessmittelSeite::naechsterTermin);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);
}

// Returns row numbers in the cursor, not record ids, and leaves out rows that aren't visible. An
// empty result means the article has no appointment.
std::vector<int> MessmittelSeite::verknuepfungen() const {
    db::Cursor& c = links(kontext_.form.session(), kontext_.artnid);
    std::vector<int> r;
    for (int i = 0; i < c.rowCount(); ++i)
        if (c.isVisible(i))
            r.push_back(i);
    return r;
}

// Can be called again whenever the links have changed, since it sets both aufgabe_ and the text
// anew. Without a link the task is 0, no query is run and the box is emptied. If there are several
// links, only the first counts.
void MessmittelSeite::aktivieren(bool) {
    db::Cursor& c = links(kontext_.form.session(), kontext_.artnid);
    const std::vector<int> zeilen = verknuepfungen();
    aufgabe_ = zeilen.empty() ? 0 : c.value(zeilen.front(), c.fieldIndex(n(R::ara_naufid))).toInt();
    QString betreff;
    if (aufgabe_ != 0) {
        namespace T = F::aufgaben;
        db::Database& db = kontext_.form.session().database();
        betreff = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", T::auf_cbetreff, T::kTable, T::auf_nid), {aufgabe_})
                      .toString()
                      .trimmed();
    }
    termin->setValue(db::Value(betreff));
}

void MessmittelSeite::verknuepfungenLoeschen() {
    db::Cursor& c = links(kontext_.form.session(), kontext_.artnid);
    // The task numbers are collected while the rows are being marked, so the service is called
    // only after all links are gone from the cursor.
    std::vector<qint64> aufgaben;
    // The list of rows is fixed before the loop starts, so marking rows doesn't disturb the
    // iteration.
    for (int row : verknuepfungen()) {
        c.go(row);
        aufgaben.push_back(c.value(n(R::ara_naufid)).toInt());
        c.markDeleted();
    }
    for (qint64 a : aufgaben)
        messmittel(a);
    // The link goes either way; what the tasks would do about it is told once.
    if (!artikelDienste().messmittel && !aufgaben.empty())
        frame::setStatusTextOnce(QStringLiteral("Ausgelassen: ") + nichtVerfuegbar(QStringLiteral("Messmittel")));
    // A date found earlier belonged to the task that has just been unlinked.
    naechster->setValue(db::Value(QString()));
}

void MessmittelSeite::neuerTermin() {
    // Existing links are removed before a new task is created, so the article doesn't end up with
    // two. Any answer but Yes leaves everything as it was.
    if (!verknuepfungen().empty()) {
        if (frame::basemsgbox(QStringLiteral("Dieser Artikel ist bereits einem Termin zugeordnet!\nMöchten Sie trotzdem fortfahren?"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
            return;
        verknuepfungenLoeschen();
        termin->setValue(db::Value(QString()));
        aufgabe_ = 0;
    }
    nav::EntryFormCall call;
    call.form = QStringLiteral("aufgab");
    // The arguments go by position: the first is the task id, 0 for a new one, and the tenth is
    // the map of preset values. All nine leading entries are needed to keep the map in its place.
    call.args = {0, 0, 0, 0, 0, 0, 0, 0, 0,
                 QVariantMap{{QStringLiteral("nArtID"), kontext_.artnid},
                             {QStringLiteral("lPrivat"), true},
                             {QStringLiteral("cBetreff"), QStringLiteral("Termin für Kalibrierung")}}};
    call.modal = true;
    nav::openEntryForm(call);
}

void MessmittelSeite::terminOeffnen() {
    // aufgabe_ is 0 when no link was found, and an id of 0 would open the form for a new task
    // instead.
    if (aufgabe_ == 0)
        return;
    nav::EntryFormCall call;
    call.form = QStringLiteral("aufgab");
    call.args = {aufgabe_};
    call.modal = true;
    nav::openEntryForm(call);
}

void MessmittelSeite::zuordnungLoeschen() {
    if (verknuepfungen().empty())
        return;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die Zuordnung zum Termin löschen?\nEs wird nur die Zuordnung und nicht "
                                         "der Termin selbst gelöscht!"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return;
    verknuepfungenLoeschen();
    // Reads the links again, which now yields none, so aufgabe_ becomes 0 and the subject
    // disappears.
    aktivieren(false);
}

void MessmittelSeite::naechsterTermin() {
    const auto& f = artikelDienste().naechsterTermin;
    // The service is optional; without it the user gets a message and the box keeps its content.
    if (!f) {
        frame::basemsgbox(nichtVerfuegbar(QStringLiteral("GetNextAppointment")), 0, QStringLiteral("mivo"));
        return;
    }
    // The wait text stands in the box while the tasks look for the date.
    naechster->setText(QStringLiteral("Termin wird ermittelt..."));
    // The service call below blocks the event loop, so an ordinary update would show the wait text
    // too late; repaint() draws it at once.
    naechster->repaint();
    const QDate d = f(aufgabe_, 3000);
    // An invalid date means that none was found. The box is then emptied, so the wait text doesn't
    // remain.
    naechster->setValue(db::Value(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
}

}  // namespace mivo::articles
