/*
 * Edits working-time models for their form: the reference between models, the surcharge bands per
 * day kind, the assignment to persons and the standard mark. The band functions share one cursor
 * under the alias kBandAlias, which baender() opens or reuses. baenderZeigen() fills the editor's
 * lines with band ids, and baenderSpeichern() uses those ids to tell stored bands from new ones.
 * Band and reference changes are written immediately, while modellZuordnen() and standardAllein()
 * only leave changes in session cursors.
 */
#include "time/Arbeitsmodelle.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Loehne.h"
#include "time/Zeittext.h"

namespace mivo::time {

namespace aze = fields::arbeitszeit;
namespace zus = fields::zuschlag;
namespace per = fields::person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Without unsaved changes the cursor is closed and opened again, so that it holds the current
// bands of this model. With unsaved changes it is handed back as it is, because closing it would
// lose them.
db::Cursor& baender(db::DataSession& session, qint64 modell) {
    const QString alias = n(kBandAlias);
    db::Cursor* c = session.cursor(alias);
    if (c && c->hasPendingChanges())
        return *c;
    if (c)
        session.close(alias);
    db::OpenSpec spec = db::OpenSpec::byKey(n(zus::zus_nazeid), modell);
    spec.order = n(zus::zus_nid);
    return session.openTable(n(zus::kTable), alias, spec);
}

// Text that cannot be read is replaced by 1 and so counts as filled. "00:00" or an empty hour
// value counts as 0, and a line is empty only when all four values are 0.
bool zeileLeer(const Bandzeile& z) {
    const auto von = bandzahl(z.von), bis = bandzahl(z.bis);
    const auto ab = zahlAusText(z.abStunde);
    return von.value_or(1) == 0 && bis.value_or(1) == 0 && ab.value_or(1) == 0 && z.lohnart == 0;
}

QString fehler(const db::CommitResult& r) { return r.conflicts.empty() ? r.error : r.conflictText(); }

}  // namespace

bool referenzAufheben(db::DataSession& session, qint64 modell) {
    db::Database& db = session.database();
    // Counts live models that refer to this one. A reference of the model to itself does not
    // count.
    const int verweise =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", aze::kTable,
                              aze::aze_nazeid, aze::aze_nid)
                      .arg(db.falseLiteral()),
                  {modell, modell})
            .toInt();
    if (verweise == 0)
        return false;
    // The condition matches only while the model still carries a reference or its text, so a
    // repeated call finds no row to change.
    session.updateWhere(n(aze::kTable), {{n(aze::aze_nazeid), 0}, {n(aze::aze_cvon), QString()}},
                        db::sqlText(u"{} = ? AND ({} <> 0 OR {} <> '')", aze::aze_nid, aze::aze_nazeid, aze::aze_cvon), {modell});
    // An open form cursor on this model would still show the old reference. It is left alone while
    // it has unsaved edits, which a reload would discard.
    if (db::Cursor* c = session.cursor(n(aze::kTable)); c && c->id() == modell && !c->hasPendingChanges())
        c->requery();
    return true;
}

Bandzeilen baenderZeigen(db::DataSession& session, qint64 modell, int art) {
    Bandzeilen zeilen;
    db::Cursor& c = baender(session, modell);
    std::size_t i = 0;
    // Ends after kBandzeilen matches; further bands are not shown. The line index moves on only
    // for a matching band, so the lines fill without gaps.
    for (int r = 0; r < c.rowCount() && i < zeilen.size(); ++r) {
        if (c.rowAt(r).deleted || !c.go(r) || c.value(n(zus::zus_ntage)).toInt() != art)
            continue;
        Bandzeile& z = zeilen[i++];
        z.id = c.id();
        z.von = bandtext(int(c.value(n(zus::zus_nvon)).toInt()));
        z.bis = bandtext(int(c.value(n(zus::zus_nbis)).toInt()));
        const double ab = c.value(n(zus::zus_nabstunde)).toDouble();
        // Zero is shown as an empty field and 1.5 as "1,50"; zahlAusText() reads both back to the
        // same value.
        z.abStunde = ab == 0 ? QString() : QString::number(ab, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        z.lohnart = c.value(n(zus::zus_nlohid)).toInt();
    }
    return zeilen;
}

QString baenderSpeichern(db::DataSession& session, qint64 modell, int art, Bandzeilen& zeilen) {
    // Checked whole before anything is written.
    for (const Bandzeile& z : zeilen) {
        if (!bandzahl(z.von) || !bandzahl(z.bis))
            return QStringLiteral("%1: „%2“. Die Zuschläge wurden nicht gespeichert.")
                .arg(QString::fromUtf8(kUngueltigeZeit), bandzahl(z.von) ? z.bis.trimmed() : z.von.trimmed());
        if (!zahlAusText(z.abStunde))
            return keineZahl(QStringLiteral("ab Stunde"), z.abStunde);
    }
    db::Cursor& c = baender(session, modell);
    for (Bandzeile& z : zeilen) {
        const bool leer = zeileLeer(z);
        // An id that is no longer found among the model's bands is treated like a new line and
        // gets a new row.
        const bool vorhanden = z.id > 0 && c.locateById(z.id);
        if (leer) {
            z.id = 0;  // a new band is dropped; a stored one keeps its values
            continue;
        }
        if (!vorhanden) {
            // Makes the new row the current one, which the setValue calls and the CurrentRow
            // commit below depend on.
            frame::neuer_datensatz(session, n(kBandAlias), n(zus::zus_nid), false, n(zus::kTable));
            c.setValue(n(zus::zus_nazeid), db::Value(modell));
            c.setValue(n(zus::zus_ntage), db::Value(art));
        }
        // The optionals can be dereferenced here because the first loop has already turned away
        // every line with unreadable text.
        c.setValue(n(zus::zus_nvon), db::Value(*bandzahl(z.von)));
        c.setValue(n(zus::zus_nbis), db::Value(*bandzahl(z.bis)));
        c.setValue(n(zus::zus_nabstunde), db::Value(*zahlAusText(z.abStunde)));
        c.setValue(n(zus::zus_nlohid), db::Value(z.lohnart));
        const db::CommitResult r = session.commit(c, db::CommitScope::CurrentRow);
        if (!r.ok)
            return fehler(r);
        // With id 0 a second save would add the band again as a new row, so the lines have to be
        // filled by baenderZeigen() before they are saved once more.
        z.id = 0;
    }
    return {};
}

QString baenderKopieren(db::DataSession& session, qint64 modell, int art, int zielArt) {
    db::Cursor& c = baender(session, modell);
    // Full copies of the values are taken before anything is deleted or added. That keeps them
    // intact while the cursor changes, even when source and target kind are the same.
    std::vector<std::vector<db::Value>> quellen;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (c.rowAt(r).deleted || !c.go(r))
            continue;
        const int a = c.value(n(zus::zus_ntage)).toInt();
        if (a == art)
            quellen.push_back(c.rowAt(r).values);
    }
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted && c.go(r) && c.value(n(zus::zus_ntage)).toInt() == zielArt)
            c.markDeleted();
    const int key = c.fieldIndex(n(zus::zus_nid));
    const int tage = c.fieldIndex(n(zus::zus_ntage));
    for (const std::vector<db::Value>& werte : quellen) {
        frame::neuer_datensatz(session, n(kBandAlias), n(zus::zus_nid), false, n(zus::kTable));
        const int row = c.position();
        // The key is skipped so that the new row keeps its fresh id, and the row_ columns because
        // they describe the row itself and not the band. The day kind becomes zielArt; the rest,
        // including the model id, is copied.
        for (int f = 0; f < int(werte.size()); ++f)
            if (f != key && c.fields()[std::size_t(f)].name.compare(QStringLiteral("row_deleted"), Qt::CaseInsensitive) != 0 &&
                !c.fields()[std::size_t(f)].name.startsWith(QStringLiteral("row_")))
                c.setValue(row, f, f == tage ? db::Value(zielArt) : werte[std::size_t(f)]);
    }
    // Commits the whole cursor, so the deletions and the copies go out together.
    const db::CommitResult r = session.commit(c);
    if (!r.ok)
        return fehler(r);
    c.requery();
    return {};
}

int modellZuordnen(db::DataSession& session, qint64 modell, const QList<qint64>& personen) {
    if (personen.isEmpty())
        return 0;
    // Each assignment buffers its persons under an alias of its own, saved with the form.
    int folge = 1;
    // Takes the first free number, so a second assignment in the same form gets its own cursor and
    // leaves the changes buffered in the first untouched.
    while (session.isOpen(QStringLiteral("person_zuordnung%1").arg(folge)))
        ++folge;
    QStringList ids;
    for (const qint64 p : personen)
        ids << QString::number(p);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} IN (%1)", per::per_nid).arg(ids.join(QLatin1Char(',')));
    db::Cursor& c = session.openTable(n(per::kTable), QStringLiteral("person_zuordnung%1").arg(folge), spec);
    int geaendert = 0;
    for (int r = 0; r < c.rowCount(); ++r) {
        // Persons who already have the model are neither touched nor counted: three picked, one of
        // them already assigned, returns 2.
        if (!c.go(r) || c.value(n(per::per_nazeid)).toInt() == modell)
            continue;
        c.setValue(n(per::per_nazeid), db::Value(modell));
        ++geaendert;
    }
    return geaendert;
}

// The wording depends on whether somebody was picked, not on the count: picked persons who all had
// the model already give "0 Änderungen durchgeführt".
QString zuordnenMeldung(int geaendert, bool jemandGewaehlt) {
    return jemandGewaehlt ? QStringLiteral("%1 Änderungen durchgeführt").arg(geaendert)
                          : QStringLiteral("Keine Änderungen durchgeführt");
}

// Only clears the mark on the others; setting it on the model itself is left to the caller. A
// buffer with unsaved changes is used again, so a repeated OK does not lose them.
void standardAllein(db::DataSession& session, qint64 modell) {
    const QString alias = QStringLiteral("arbeitszeit_andere");
    db::Cursor* c = session.cursor(alias);
    if (!c || !c->hasPendingChanges()) {
        if (c)
            session.close(alias);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} <> ? AND {} = %1", aze::aze_nid, aze::aze_lstandard).arg(session.database().trueLiteral());
        spec.params = {modell};
        c = &session.openTable(n(aze::kTable), alias, spec);
    }
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->go(r))
            c->setValue(n(aze::aze_lstandard), db::Value(false));
}

}  // namespace mivo::time
