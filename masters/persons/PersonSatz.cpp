/*
 * Loads a person into the buffered cursors of one session and writes them back in a single commit.
 * personOeffnen has to come first, since the other functions working on the session fetch the
 * person cursor by name and expect it to be open. Until the save, changes stay in the buffers;
 * personSpeichern then checks login and badge, completes the dependent rows and commits them
 * together. PersonStand carries what the row itself cannot, such as the typed password, and its
 * `nid` of 0 marks a new person until a save succeeds.
 */
#include "masters/persons/PersonSatz.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/login/PasswordHash.h"
#include "masters/persons/PersonRegeln.h"
#include "masters/persons/Urlaubskonto.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::persons {

namespace F = mivo::fields;
namespace P = F::person;
namespace K = F::kategorien;
namespace KZ = F::katzuordnung;
namespace AD = F::adresse;
namespace SC = F::schicht;
namespace PA = F::persarbeits;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

db::Cursor& person(db::DataSession& s) { return *s.cursor(n(kPerson)); }

QString text(const db::Cursor& c, const char* feld) { return c.value(n(feld)).toString().trimmed(); }

// Compares first, so that setValue is called only for a real change.
void setzen(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (c.value(n(feld)) != wert)
        c.setValue(n(feld), wert);
}

QString lebend(db::Database& db) { return QStringLiteral(" AND row_deleted = ") + db.falseLiteral(); }

void ablehnen(const QString& meldung) { frame::basemsgbox(meldung, frame::IconExclamation, QString()); }

// A folder row of the person in the buffer, added when missing.
void einordnen(db::DataSession& s, qint64 id, qint64 ordner, int art) {
    // The folder cursor must already be open, which ordnerUndWerk sees to. Folder and kind are
    // compared together, so the same folder under another kind still gets its own row.
    db::Cursor& z = *s.cursor(n(kZuordnung));
    if (z.locate([&](const db::Cursor& c) {
            return c.value(n(KZ::akt_nkatid)).toInt() == ordner && c.value(n(KZ::akt_nstatus)).toInt() == art;
        }))
        return;
    z.appendWithDefaults(true);
    z.setValue(n(KZ::akt_nzuord), id);
    z.setValue(n(KZ::akt_nkatid), ordner);
    z.setValue(n(KZ::akt_nstatus), art);
}

// Opens the folder rows, adds the ones implied by the creation folder and the old production
// group, and then derives the plant. The plant comes last because it searches the buffered rows,
// including one that was added a moment before: a new person created in a kind 8 folder can take
// over that folder's plant at once.
void ordnerUndWerk(db::DataSession& s, PersonStand& stand, qint64 id) {
    db::Database& db = s.database();
    db::Cursor& p = person(s);
    s.openTable(n(KZ::kTable), n(kZuordnung), db::OpenSpec::byKey(n(KZ::akt_nzuord), id));
    if (stand.nid == 0 && stand.ordner > 0) {
        const int art = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ntyp, K::kTable, K::kat_nid) + lebend(db),
                                  {stand.ordner})
                            .toInt();
        // Only folders of kind 8 and 40 are stored as a folder row; a person created in any other
        // folder starts without one.
        if (art == 8 || art == 40)
            einordnen(s, id, stand.ordner, art);
    }
    // The old single group number is translated into a folder of kind 40. If several live folders
    // carry the number, the sort makes the lowest id win.
    if (const qint64 fg = p.value(n(P::per_nfgrid)).toInt(); fg != 0) {
        const qint64 ordner =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_nid, K::kTable, K::kat_nfgrid) + lebend(db) +
                          db::sqlText(u" ORDER BY {}", K::kat_nid),
                      {fg})
                .toLongLong();
        if (ordner != 0)
            einordnen(s, id, ordner, 40);
    }
    // A plant already set is kept. Otherwise the first visible row of kind 8 whose folder names a
    // plant decides; folders with plant 0 are passed over and the search goes on.
    if (p.value(n(P::per_nwerid)).toInt() == 0) {
        db::Cursor& z = *s.cursor(n(kZuordnung));
        for (int r = 0; r < z.rowCount(); ++r) {
            if (!z.isVisible(r) || z.value(r, z.fieldIndex(n(KZ::akt_nstatus))).toInt() != 8)
                continue;
            const int werk = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_nwerid, K::kTable, K::kat_nid) +
                                           lebend(db),
                                       {z.value(r, z.fieldIndex(n(KZ::akt_nkatid))).toInt()})
                                 .toInt();
            if (werk != 0) {
                p.setValue(n(P::per_nwerid), werk);
                break;
            }
        }
    }
}

// The preview and the final number use the same arguments except for `endgueltig`: false when the
// form opens, true inside the save.
frame::NeueNummer nummernArgs(const PersonStand& stand, const QDate& heute, bool endgueltig) {
    frame::NeueNummer args;
    args.ckey = stand.akt_ckey;
    args.ddatum = heute;
    args.lentguelt = endgueltig;
    return args;
}

// Copies the person's chosen shift into the shift table for the stamped week. With shift 2 and
// stored week 51, saved on 08.01.2025, the row is for week 51 of 2024 and gets the model from
// per_nazeid2. Any shift outside 1 to 3 writes nothing, which also keeps the index into `modelle`
// in range.
void schichtZeile(db::DataSession& s, qint64 id, const QDate& heute) {
    db::Cursor& p = person(s);
    const int schicht = int(p.value(n(P::per_nschicht)).toInt());
    if (schicht < 1 || schicht > 3)
        return;
    const int woche = int(p.value(n(P::per_nkw)).toInt());
    const int jahr = wochenjahr(woche, heute);
    static const char* const modelle[3] = {P::per_nazeid1, P::per_nazeid2, P::per_nazeid3};
    const qint64 modell = p.value(n(modelle[schicht - 1])).toInt();
    db::Cursor& c = s.openTable(n(SC::kTable), n(kSchicht), db::OpenSpec::byKey(n(SC::sch_nperid), id));
    // Only a row without a date counts as the row of the week. Rows of the same week that carry a
    // date are neither matched nor changed.
    const bool da = c.locate([&](const db::Cursor& r) {
        return r.value(n(SC::sch_nkw)).toInt() == woche && r.value(n(SC::sch_njahr)).toInt() == jahr &&
               r.value(n(SC::sch_dtag)).toDate().isNull();
    });
    if (!da) {
        c.appendWithDefaults(true);
        c.setValue(n(SC::sch_nperid), id);
        c.setValue(n(SC::sch_nkw), woche);
        c.setValue(n(SC::sch_njahr), jahr);
    }
    // Runs for a found row as well as a new one, so saving again in the same week updates the row
    // instead of adding a second.
    setzen(c, SC::sch_nschicht, schicht);
    setzen(c, SC::sch_nazeid, modell);
}

// Keeps the names in the linked address equal to those of the person. Without a link, or when the
// linked row cannot be found, nothing happens.
void adresseNachziehen(db::DataSession& s) {
    db::Cursor& p = person(s);
    const qint64 adr = p.value(n(P::per_nadrid)).toInt();
    if (adr == 0)
        return;
    db::Cursor* a = s.cursor(n(kAdresse));
    // An address made by mitarbeiterAdresse exists only in the buffer until the save, so an open
    // cursor standing on the linked id is reused rather than opened again.
    if (!a || a->id() != adr)
        a = &s.openTable(n(AD::kTable), n(kAdresse), db::OpenSpec::byKey(n(AD::adr_nid), adr));
    if (!a->locateById(adr))
        return;
    setzen(*a, AD::adr_cmatch, text(p, P::per_cname));
    setzen(*a, AD::adr_cvname, text(p, P::per_cvorname));
    setzen(*a, AD::adr_cname, text(p, P::per_cnachname));
}

// Brings the stored work steps in line with the ticks: a ticked step without a row gets one, an
// unticked step loses its row, and the rest stays as it is. Steps that do not appear in `baum`
// keep their rows.
void arbeitsschritte(db::DataSession& s, qint64 id, const std::vector<std::pair<qint64, bool>>& baum) {
    if (baum.empty())
        return;
    db::Cursor& c = s.openTable(n(PA::kTable), n(kArbeitsschritte), db::OpenSpec::byKey(n(PA::pea_nperid), id));
    const int fArb = c.fieldIndex(n(PA::pea_narbid));
    for (const auto& [arb, haken] : baum) {
        bool gefunden = false;
        // The loop does not stop at the first match, so an unticked step that is stored twice
        // loses both rows.
        for (int z = 0; z < c.rowCount(); ++z) {
            if (!c.isVisible(z) || c.value(z, fArb).toInt() != arb)
                continue;
            gefunden = true;
            if (!haken) {
                c.go(z);
                c.markDeleted();
            }
        }
        if (haken && !gefunden) {
            c.appendWithDefaults(true);
            c.setValue(n(PA::pea_nperid), id);
            c.setValue(n(PA::pea_narbid), arb);
        }
    }
}

}  // namespace

bool darfRechteAendern() {
    const frame::AppContext& ctx = frame::appContext();
    return ctx.user.nuserlogin == 1 || ctx.user.luseradmin;
}

Oeffnen personOeffnen(db::DataSession& s, PersonStand& stand, const QDate& heute) {
    db::Database& db = s.database();
    if (stand.nid > 0) {
        db::Cursor& p = s.openTable(n(P::kTable), n(kPerson), db::OpenSpec::byKey(n(P::per_nid), stand.nid));
        if (!p.locateById(stand.nid)) {
            frame::basemsgbox(QStringLiteral("Person nicht gefunden"), frame::IconStop, QString());
            // Closed again so that a failed opening leaves no person cursor behind in the session.
            s.close(n(kPerson));
            return Oeffnen::NichtGefunden;
        }
        if (p.value(n(P::per_lmaschine)).toBool()) {
            s.close(n(kPerson));
            return Oeffnen::Maschine;
        }
    } else {
        db::Cursor& p = s.openTable(n(P::kTable), n(kPerson), db::OpenSpec::none());
        namespace A = F::arbeitszeit;
        const qint64 modell =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1", A::aze_nid, A::kTable, A::aze_lstandard).arg(db.trueLiteral()) +
                          lebend(db) + db::sqlText(u" ORDER BY {}", A::aze_nid))
                .toLongLong();
        // The table was opened without loading any row, so the new person is the only one in this
        // cursor.
        p.appendWithDefaults(true);
        frame::NeueNummer args = nummernArgs(stand, heute, false);
        // Without a folder key there is no number range to ask, and the number field starts empty.
        stand.vorschau = stand.akt_ckey.isEmpty() ? QString() : frame::neue_nummer(db, args).trimmed();
        p.setValue(n(P::per_cnummer), stand.vorschau);
        p.setValue(n(P::per_nazeid), modell);
        for (const char* f : {P::per_lsammel, P::per_lsammel2, P::per_lsammel3, P::per_lsammel4})
            p.setValue(n(f), true);
    }
    // Taken from the cursor because stand.nid is still 0 for a new person. The buffered row
    // already has its id, and the folder and December rows below need it as their owner.
    const qint64 id = person(s).id();
    ordnerUndWerk(s, stand, id);
    dezemberzeileSichern(s, id, heute);
    return Oeffnen::Ok;
}

QString personTitel(db::DataSession& s) {
    const db::Cursor& p = person(s);
    // A name part not yet given leaves no separator behind.
    QStringList namen;
    for (const char* feld : {P::per_cnachname, P::per_cvorname})
        if (const QString t = text(p, feld); !t.isEmpty())
            namen << t;
    const QString name = namen.isEmpty() ? QString() : QStringLiteral(":") + namen.join(QStringLiteral(", "));
    return QStringLiteral("Personalstammdaten") + name + QStringLiteral("     ID ") + QString::number(p.id());
}

void schichtWaehlen(db::DataSession& s, int schicht, const QDate& heute) {
    db::Cursor& p = person(s);
    setzen(p, P::per_nschicht, schicht);
    // Only the week is stamped here. When the form is saved, schichtZeile works out the year
    // belonging to it through wochenjahr.
    if (schicht > 0)
        setzen(p, P::per_nkw, isoWoche(heute).woche);
}

qint64 mitarbeiterAdresse(db::DataSession& s) {
    db::Cursor& p = person(s);
    const qint64 adr = p.value(n(P::per_nadrid)).toInt();
    // Opened even when no address is linked, because the new row further down needs a cursor to be
    // appended to.
    db::Cursor& a = s.openTable(n(AD::kTable), n(kAdresse), db::OpenSpec::byKey(n(AD::adr_nid), adr));
    if (adr != 0 && a.locateById(adr))
        return adr;
    // A new or vanished address is made in the buffer and saved with the person.
    a.appendWithDefaults(true);
    a.setValue(n(AD::adr_cmatch), text(p, P::per_cname));
    a.setValue(n(AD::adr_cvname), text(p, P::per_cvorname));
    a.setValue(n(AD::adr_cname), text(p, P::per_cnachname));
    a.setValue(n(AD::adr_lpersonal), true);
    // The link is set in the person's buffer too, so both rows go out with the same commit.
    p.setValue(n(P::per_nadrid), a.id());
    return a.id();
}

// Runs the checks that can be answered without a lock first, then does the rest inside one
// transaction: the final number, the password hash, the dependent rows, and last the commit of all
// buffers. Whatever has to be saved must be in a buffer before commitAll.
bool personSpeichern(db::DataSession& s, PersonStand& stand, const QDate& heute) {
    db::Database& db = s.database();
    db::Cursor& p = person(s);
    const qint64 id = p.id();
    const QString login = text(p, P::per_cname);
    if (login.isEmpty()) {
        ablehnen(QStringLiteral("Sie müssen einen Login-Namen eintragen !!"));
        return false;
    }
    if (loginVergeben(db, login, id)) {
        ablehnen(QStringLiteral("Login-Name ist bereits vorhanden"));
        return false;
    }
    if (karteVergeben(db, text(p, P::per_ccardid), id, false)) {
        ablehnen(QStringLiteral("Karten-ID ist bereits vorhanden"));
        return false;
    }
    const bool neu = stand.nid == 0;
    // Kept because undoing the transaction does not undo the buffers; the catch block puts both
    // values back.
    const QString nummerVorher = p.value(n(P::per_cnummer)).toString();
    const QString passVorher = p.value(n(P::per_cpass)).toString();
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession::ServerTimeScope zeit(s);
        // The check again under the write lock: a login taken meanwhile is not saved twice.
        if (loginVergeben(db, login, id))
            throw std::runtime_error("login");
        // The final number is drawn inside the transaction, so a failed save gives it back with
        // everything else. A number entered by hand is kept, and an empty result leaves the
        // preview in place.
        if (neu && !stand.nummerVonHand && !stand.akt_ckey.isEmpty()) {
            frame::NeueNummer args = nummernArgs(stand, heute, true);
            const QString nr = frame::neue_nummer(db, args).trimmed();
            if (!nr.isEmpty())
                p.setValue(n(P::per_cnummer), nr);
        }
        // The typed text is hashed only here and stays in `stand` until the save succeeds, so a
        // second attempt after a failure hashes it again.
        if (stand.neuesPasswort)
            p.setValue(n(P::per_cpass), frame::hashPassword(*stand.neuesPasswort));
        schichtZeile(s, id, heute);
        adresseNachziehen(s);
        if (stand.urlaub)
            urlaubZurueckschreiben(s, *stand.urlaub);
        if (stand.arbeitsschritte)
            arbeitsschritte(s, id, *stand.arbeitsschritte);
        const db::CommitResult r = s.commitAll(db::CommitOptions{.changedReally = true});
        // commitAll reports failure through its result. Throwing sends it down the same path as
        // other errors, past tx.commit().
        if (!r.ok)
            throw std::runtime_error(r.error.toStdString());
        tx.commit();
    } catch (const std::exception& e) {
        // The other edits stay in the buffers for another try. Number and password go back because
        // the next attempt sets them afresh.
        p.setValue(n(P::per_cnummer), nummerVorher);
        p.setValue(n(P::per_cpass), passVorher);
        // "login" is the marker thrown by the second login check above, which gets the same
        // message as the first check instead of a general error report.
        if (std::string(e.what()) == "login")
            ablehnen(QStringLiteral("Login-Name ist bereits vorhanden"));
        else
            frame::reportError(QStringLiteral("SPEICHERN"), std::current_exception(), QStringLiteral("speichern"));
        return false;
    }
    // Set only after the commit. From now on the person counts as existing, so another save from
    // the same form draws no second number and does not hash the password again.
    stand.nid = id;
    stand.nummerVonHand = false;
    stand.neuesPasswort.reset();
    return true;
}

}  // namespace mivo::masters::persons
