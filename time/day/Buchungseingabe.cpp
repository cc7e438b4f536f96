/*
 * Turns what a user enters for a booking into field values on the day's buffered cursors: times,
 * cost centre, document reference, a new booking, or copies of an earlier day's bookings. The
 * functions keep no state of their own. The editing ones write to the current row of the cursor
 * they are given, so the caller has to place it on the right booking first, while adding and
 * copying append rows and fill those. Documents, cost centres, positions and persons are looked up
 * through the database behind the day's session.
 */
#include "time/day/Buchungseingabe.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/day/Arbeitstag.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::time::day {

using db::Value;

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace K = mivo::fields::kostst;
namespace AU = mivo::fields::auftrag;
namespace AD = mivo::fields::auftragdetail;
namespace P = mivo::fields::person;
namespace FE = mivo::fields::fehlerprotokoll;
namespace SG = mivo::fields::stugrp;
namespace AS = mivo::fields::arbeitsschritte;

namespace {

QString q(const char* name) { return QString::fromUtf8(name); }

// Live rows only: a deleted document or cost centre is no match.
QString lebend(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = %1").arg(db.falseLiteral()); }

// An id of 0 or less means no cost centre and gives type 0 without a query; a deleted cost centre
// is filtered out by the live-row condition.
int kostenstellenTyp(db::Database& db, qint64 kosid) {
    if (kosid <= 0)
        return 0;
    return int(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_ntyp, K::kTable, K::kos_nid) + lebend(db), {kosid}).toInt());
}

// Collects the first column of the result in row order. The rows leave through the captured
// vector, so the 0 returned to `read` has no meaning here.
std::vector<qint64> ids(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<qint64> out;
    db.read(sql, params, [&](QSqlQuery& query) {
        while (query.next())
            out.push_back(query.value(0).toLongLong());
        return 0;
    });
    return out;
}

// Cases (1111) and offers (10) whose number, or else commission number, is the text.
std::vector<qint64> belege(db::Database& db, const char* feld, const QString& nummer) {
    return ids(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} IN (1111, 10)", AU::auf_nid, AU::kTable, feld, AU::auf_nstatus) + lebend(db),
               {nummer});
}

// The document number takes precedence: commission numbers are searched only when no document
// carries the text as its number. An empty text gives no hits at once, so it cannot match
// documents whose number is blank.
std::vector<qint64> belegSuchen(db::Database& db, const QString& nummer) {
    if (nummer.isEmpty())
        return {};
    auto treffer = belege(db, AU::auf_cfaufnr, nummer);
    return treffer.empty() ? belege(db, AU::auf_ckonr, nummer) : treffer;
}

// Writes a log row when the document is in one of three states, tested in a fixed order of which
// the first match supplies the word in the text. It reads person and date from the current row of
// `tabelle`, so these must be filled before the call.
void fehlerprotokollieren(Arbeitstag& tag, db::Cursor& tabelle, qint64 auftrag) {
    db::Database& db = tag.tag().session().database();
    const auto beleg = db.firstRow(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", AU::auf_lber, AU::auf_lplanok, AU::auf_dnk,
                                               AU::auf_cfaufnr, AU::kTable, AU::auf_nid),
                                   {auftrag});
    if (!beleg)
        return;
    QString wort;
    if (beleg->value(0).toBool()) {
        wort = QStringLiteral("erledigten");
    } else if (beleg->value(1).toBool()) {
        // With this setting at anything but "1" the function ends here, and the date in `auf_dnk`
        // is not looked at either.
        if (frame::getglobsetting(QStringLiteral("Fertigung abgeschlossen im Fehlerprotokoll"), QStringLiteral("0")) != QLatin1String("1"))
            return;
        // A date in 1900 or earlier counts as no date, just like an invalid one.
        wort = QStringLiteral("abgeschlossenen");
    } else if (beleg->value(2).toDate().isValid() && beleg->value(2).toDate().year() > 1900) {
        wort = QStringLiteral("bereits nachkalkulierten");
    }
    if (wort.isEmpty())
        return;
    const auto personName = [&](qint64 id, const char* feld) {
        return db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, P::kTable, P::per_nid), {id});
    };
    const auto benutzer = personName(frame::appContext().user.nuserlogin, P::per_cnummer);
    const auto person = personName(tabelle.value(q(I::ist_nperid)).toInt(), P::per_cname);
    if (!benutzer || !person)
        return;
    const QString text = QStringLiteral("%1 wurde am %2 auf den %3 Auftrag %4 gebucht!")
                             .arg(person->value(0).toString().trimmed(),
                                  tabelle.value(q(I::ist_ddatum)).toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")), wort,
                                  beleg->value(3).toString().trimmed());
    const QString nutzer = benutzer->value(0).toString().trimmed();
    const QDate heute = QDate::currentDate();
    const qint64 buchung = tabelle.id();
    // The same text for the same booking, user and day is logged only once, so entering the
    // reference again adds nothing. The text contains the booking's date and the document number,
    // so a change of either gives a new row.
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} = ?", FE::kTable, FE::feh_ddatum,
                              FE::feh_cuser, FE::feh_nfremdid, FE::feh_ctext) + lebend(db),
                  {heute, nutzer, buchung, text})
            .toInt() > 0)
        return;
    tag.tag().session().insertRow(q(FE::kTable), {{q(FE::feh_ctext), text}, {q(FE::feh_nfremdid), buchung}, {q(FE::feh_cuser), nutzer},
                                                  {q(FE::feh_ddatum), heute}});
}

}  // namespace

// `buchungszeit` works out begin, end, gross and net hours and calls back for the break of the
// span it found. Without a result the function returns before the first write, and the booking
// keeps its old values.
bool zeitenUebernehmen(Arbeitstag& tag, db::Cursor& tabelle, const Zeiteingabe& eingabe, double getipptePause) {
    const auto fenster = [&] {
        std::array<QString, 4> f;
        const char* pausen[] = {A::azi_cpause1, A::azi_cpause2, A::azi_cpause3, A::azi_cpause4};
        for (int i = 0; i < 4; ++i)
            f[std::size_t(i)] = tag.tag().value(q(pausen[i])).toString();
        return f;
    }();
    const bool neu = tag.modus().neueAnwesenheit;
    // The break comes from the day's four break windows in the newer mode and from the typed value
    // in the classic one. It is handed over as a callback because the windows can only be measured
    // once begin and end are known.
    const auto z = buchungszeit(eingabe, [&](const QDateTime& von, const QDateTime& bis) {
        return neu ? runden2(Modellabfrage::pausenImZeitraum(von, bis, tag.datum(), {fenster, fenster})) : getipptePause;
    });
    if (!z)
        return false;
    tabelle.setValue(q(I::ist_tbeginn), z->beginn);
    tabelle.setValue(q(I::ist_ddatum), z->ende);
    // In the newer mode the stored break is what the span has over the gross hours: 08:00 to 16:30
    // is 8.5 hours, so with 8.0 gross the break is 0.5. The classic mode stores the typed break as
    // it is.
    tabelle.setValue(q(I::ist_npause), Value::numeric(neu ? runden2(stundenZwischen(z->beginn, z->ende) - z->brutto) : getipptePause, 2));
    // With gross hours of 0 the hours already in the booking stay, while begin, end and break
    // above are still replaced.
    if (z->brutto != 0) {
        tabelle.setValue(q(I::ist_nte2), Value::numeric(z->brutto, 2));
        tabelle.setValue(q(I::ist_nte), Value::numeric(z->netto, 2));
    }
    return true;
}

// Finds the cost centre that belongs to the changed field, reads its type and lets
// `artNachKostenstelle` derive the booking's kind from type, field and previous kind.
void kostenstelleGesetzt(Arbeitstag& tag, db::Cursor& tabelle, Kostenfeld feld) {
    db::Database& db = tag.tag().session().database();
    qint64 kosid = 0;
    if (feld == Kostenfeld::Kostenart) {
        // A cost type brings its own cost centre, which replaces the booking's, also with 0 when
        // the group has none. For the other fields the cost centre is already in the booking;
        // absences keep theirs in `ist_nkosid2`.
        kosid = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", SG::grp_nkosid, SG::kTable, SG::grp_nid), {tabelle.value(q(I::ist_ngrpid)).toInt()})
                    .toLongLong();
        tabelle.setValue(q(I::ist_nkosid), kosid);
    } else {
        kosid = tabelle.value(q(feld == Kostenfeld::Fehlzeit ? I::ist_nkosid2 : I::ist_nkosid)).toInt();
    }
    const int typ = kostenstellenTyp(db, kosid);
    const int bisher = int(tabelle.value(q(I::ist_nart)).toInt());
    tabelle.setValue(q(I::ist_nart), artNachKostenstelle(typ, feld, bisher));
    // The hours are filled up to the day's target: with a target of 8 and 5.5 hours so far the
    // booking gets 2.5. When nothing is missing, its hours stay as they are.
    if (feld == Kostenfeld::Fehlzeit && typ == 3) {
        const double fehlend = runden2(tag.soll() - tag.zeiten().nHours);
        if (fehlend > 0)
            tabelle.setValue(q(I::ist_nte), Value::numeric(fehlend, 2));
    }
}

QString referenzMeldung(Referenzstand stand) {
    switch (stand) {
    case Referenzstand::AuftragNichtGefunden: return QStringLiteral("Auftrag nicht gefunden");
    case Referenzstand::PositionNichtGefunden: return QStringLiteral("Position nicht gefunden");
    case Referenzstand::Leer: return QStringLiteral("Bitte geben Sie einen Vorgang oder eine Position ein");
    case Referenzstand::Ok: break;
    }
    return {};
}

// Builds the text from the position's own row and its document, for example "4711/2", and ignores
// `auftrag` in that case. If the position has no row, it falls back to the document number alone,
// and to an empty text without a document. Deleted rows are not filtered out, so an old booking
// still shows its reference.
QString referenzText(Arbeitstag& tag, qint64 auftrag, qint64 position) {
    db::Database& db = tag.tag().session().database();
    if (position > 0) {
        const auto r = db.firstRow(db::sqlText(u"SELECT a.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", AU::auf_cfaufnr, AD::adt_npos,
                                               AD::kTable, AU::kTable, AU::auf_nid, AD::adt_naufid, AD::adt_nid),
                                   {position});
        if (r)
            return r->value(0).toString().trimmed() + QLatin1Char('/') + QString::number(r->value(1).toLongLong());
    }
    if (auftrag > 0)
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_cfaufnr, AU::kTable, AU::auf_nid), {auftrag}).toString().trimmed();
    return {};
}

// Resolves the text in steps: split it, find the document, then find the position within it. All
// refusals return before the first write to the booking, and new checks have to stay above that
// point too.
Referenzstand referenzSetzen(Arbeitstag& tag, db::Cursor& tabelle, const QString& eingabe) {
    db::Database& db = tag.tag().session().database();
    const QString text = eingabe.trimmed().left(20);
    // An emptied field removes document, position and text from the booking; its kind and cost
    // centre remain.
    if (text.isEmpty()) {
        tabelle.setValue(q(I::ist_naufid), 0);
        tabelle.setValue(q(I::ist_nadtid), 0);
        tabelle.setValue(q(I::ist_cpos), QString());
        return Referenzstand::Ok;
    }
    Referenz teile = referenzTeilen(text, true);
    if (teile.nummer.isEmpty() && teile.position.isEmpty())
        return Referenzstand::Leer;
    // Unless this setting is "0", the whole text is tried as a document number before the
    // split-off part, so a number that itself contains the separator can be found.
    const bool ganz = frame::gettestsetting(QStringLiteral("kostenstelle_kategorie")) != QLatin1String("0");
    const auto suchen = [&](const Referenz& r) {
        auto t = belegSuchen(db, ganz ? text : r.nummer);
        if (t.empty() && ganz)
            t = belegSuchen(db, r.nummer);
        return t;
    };
    auto treffer = suchen(teile);
    // The second way of splitting is used only when the first finds no document. `teile` is
    // replaced along with it, because the position below must come from the split that led to the
    // hit.
    if (treffer.empty()) {
        teile = referenzTeilen(text, false);
        treffer = suchen(teile);
    }
    if (treffer.empty())
        return Referenzstand::AuftragNichtGefunden;
    qint64 auftrag = treffer.front(), position = 0;
    if (!teile.position.isEmpty()) {
        bool zahl = false;
        const qint64 nummer = teile.position.toLongLong(&zahl);
        const auto positionen =
            zahl ? ids(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", AD::adt_nid, AD::kTable, AD::adt_naufid, AD::adt_npos) + lebend(db),
                       {auftrag, nummer})
                 : std::vector<qint64>{};
        // Exactly one hit sets the position. With several rows of the same number the position
        // stays 0 and the booking refers to the document alone. A position that is not a number
        // gives an empty list and takes the same path as an unknown one.
        if (positionen.size() == 1) {
            position = positionen.front();
        } else if (positionen.empty()) {
            // No such position: the whole text may be a document number of its own.
            const auto ganzerBeleg = belege(db, AU::auf_cfaufnr, text);
            // Only an unambiguous document number is accepted here; the booking then refers to
            // that document with position 0.
            if (ganzerBeleg.size() != 1)
                return Referenzstand::PositionNichtGefunden;
            auftrag = ganzerBeleg.front();
        }
    }
    tabelle.setValue(q(I::ist_naufid), auftrag);
    tabelle.setValue(q(I::ist_nadtid), position);
    tabelle.setValue(q(I::ist_nart), kBeendet);
    const qint64 kosid = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_nkosid, AU::kTable, AU::auf_nid), {auftrag}).toLongLong();
    // A document without a cost centre leaves the one already in the booking.
    if (kosid > 0)
        tabelle.setValue(q(I::ist_nkosid), kosid);
    tabelle.setValue(q(I::ist_cpos), text);
    fehlerprotokollieren(tag, tabelle, auftrag);
    return Referenzstand::Ok;
}

// Appends the row and fills it from general defaults first and the person's own values second, so
// that the more specific value wins.
qint64 buchungHinzufuegen(Arbeitstag& tag, db::Cursor& tabelle, bool uhrzeitenErfassen) {
    db::Database& db = tag.tag().session().database();
    const QDate d = tag.datum();
    // The latest end among the day's other bookings, taken before the new row exists.
    QDateTime beginn;
    for (int r : tag.zeilen(tabelle)) {
        const int art = int(tabelle.value(r, tabelle.fieldIndex(q(I::ist_nart))).toInt());
        const QDateTime ende = tabelle.value(r, tabelle.fieldIndex(q(I::ist_ddatum))).toDateTime();
        if (art != kKommen && art != kGehen && ende.isValid() && (!beginn.isValid() || ende > beginn))
            beginn = ende;
    }
    // The new row becomes the current one, and the `setValue` calls below all go to it. Its end is
    // set to midnight of the day further down, so it must not exist yet while the latest end is
    // searched.
    const qint64 id = tabelle.appendWithDefaults();
    tabelle.setValue(q(I::ist_naziid), tag.id());
    tabelle.setValue(q(I::ist_nperid), tag.person());
    tabelle.setValue(q(I::ist_tbeginn), QDateTime(d, QTime(0, 0)));
    tabelle.setValue(q(I::ist_ddatum), QDateTime(d, QTime(0, 0)));
    tabelle.setValue(q(I::ist_nart), kBeendet);
    tabelle.setValue(q(I::ist_nuserid), qint64(frame::appContext().user.nuserlogin));
    tabelle.setValue(q(I::ist_tchanged), QDateTime::currentDateTime());
    const auto einzige = ids(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = 1", K::kos_nid, K::kTable, K::kos_ntyp) + lebend(db), {});
    // A default cost centre is set only when there is exactly one live candidate; with two or more
    // the choice would be arbitrary.
    if (einzige.size() == 1)
        tabelle.setValue(q(I::ist_nkosid), einzige.front());
    const auto person = db.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_nkosid, P::per_narbid, P::kTable, P::per_nid), {tag.person()});
    if (person) {
        // A person without own cost centre keeps the single default one.
        if (person->value(0).toLongLong() > 0)
            tabelle.setValue(q(I::ist_nkosid), person->value(0).toLongLong());
        tabelle.setValue(q(I::ist_narbid), person->value(1).toLongLong());
    }
    // A person without a work step gets the default step with the lowest id, if there is one.
    if (tabelle.value(q(I::ist_narbid)).toInt() == 0) {
        const QVariant schritt = db.scalar(
            db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = %1", AS::arb_nid, AS::kTable, AS::arb_ldefault).arg(db.trueLiteral()) + lebend(db), {});
        if (schritt.toLongLong() > 0)
            tabelle.setValue(q(I::ist_narbid), schritt.toLongLong());
    }
    // The booking continues where the day's latest one ended: after ends at 09:30 and 12:00 it
    // begins at 12:00. Without such a booking it begins at the day's `azi_cvon`, or at midnight if
    // that holds no readable time.
    if (uhrzeitenErfassen) {
        if (!beginn.isValid()) {
            const auto von = uhrzeit(tag.tag().value(q(A::azi_cvon)).toString());
            beginn = mitZeit(d, von.value_or(QTime(0, 0)));
        }
        tabelle.setValue(q(I::ist_tbeginn), beginn);
        // The history keeps the ids of the two tables in separate arguments, so the cursor's alias
        // decides which one gets the id; the other stays 0.
        tag.verlauf(I::ist_tbeginn, beginn, tabelle.alias().compare(q(I::kTable), Qt::CaseInsensitive) == 0 ? id : 0,
                    tabelle.alias().compare(q(I::kTable), Qt::CaseInsensitive) == 0 ? 0 : id);
    }
    return id;
}

// Looks back day by day and stops at the first stored day, even if it has no bookings; the result
// is then 0, not -1. The copies carry `tag.id()`, which is why the day has to be saved beforehand.
int vomVortag(Arbeitstag& tag) {
    db::Database& db = tag.tag().session().database();
    const QDate d = tag.datum();
    qint64 quelle = 0;
    QDate quelldatum;
    for (int n = 1; n <= 4 && quelle == 0; ++n)
        if (const auto gefunden = tag.tagVon(d.addDays(-n), tag.person())) {
            quelle = *gefunden;
            quelldatum = d.addDays(-n);
        }
    if (quelle == 0)
        return -1;
    // Begin and end move by whole days and keep their time of day: copied from Friday to Monday
    // the shift is 3, and 08:00 stays 08:00.
    const qint64 verschiebung = quelldatum.daysTo(d);
    db::Cursor& ziel = tag.istzeit();
    db::Cursor& vorlage = tag.tag().session().select(QStringLiteral("vortag"),
                                                     db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = ?", I::kTable, I::ist_naziid, I::ist_nperid) +
                                                         lebend(db),
                                                     {quelle, tag.person()});
    int kopiert = 0;
    for (int r = 0; r < vorlage.rowCount(); ++r) {
        ziel.appendWithDefaults();
        for (const auto& feld : vorlage.fields()) {
            const QString& n = feld.name;
            // Keys, links to the old day and the `row_` columns must not be carried over, or the
            // copy would point to the source's records. Fields are matched by name, and those the
            // target lacks are skipped.
            if (!ziel.hasField(n) || n == q(I::ist_nid) || n == q(I::ist_naziid) || n == q(I::ist_ntagid) || n == q(I::ist_nistid2) ||
                n == q(I::ist_lub) || n.startsWith(QLatin1String("row_")))
                continue;
            Value v = vorlage.value(r, vorlage.fieldIndex(n));
            if ((n == q(I::ist_tbeginn) || n == q(I::ist_ddatum)) && v.toDateTime().isValid())
                v = Value(v.toDateTime().addDays(verschiebung));
            ziel.setValue(n, v);
        }
        ziel.setValue(q(I::ist_naziid), tag.id());
        ziel.setValue(q(I::ist_nperid), tag.person());
        ++kopiert;
    }
    // The template cursor is needed only for the copying and is closed again, so that it does not
    // stay in the day's session.
    tag.tag().session().close(QStringLiteral("vortag"));
    return kopiert;
}

}  // namespace mivo::time::day
