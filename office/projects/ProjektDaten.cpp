/*
 * Handles what a project takes from its customer: important notes, contact names, payment terms
 * and the switch to another customer. Lookups read the database directly, while changes go into
 * the buffered cursors of the form's session and wait there for its save. `hinweisAendern` finds
 * customer notes only after `wichtigeHinweise` has opened their cursor. `kundeGewechselt` ties
 * together the numbering, the address blocks and the payment terms, and depends on the order of
 * its steps.
 */
#include "office/projects/ProjektDaten.h"

#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektAnschrift.h"
#include "office/projects/ProjektNummer.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/panels/Textbausteine.h"
#include "schema/Fields.h"

#include <array>
#include <iterator>

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AD = F::adresse;
namespace N = F::notizen;
namespace S = F::skonto;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A separate alias, so that the customer's notes can be open beside the project's own notes from
// the same table.
constexpr const char* kNotizenAdresse = "notizen_adresse";

// The customer's notes that belong to no document, buffered in the form's session.
db::Cursor& kundenNotizen(Projekt& p, qint64 adrid) {
    db::DataSession& s = p.session();
    db::Cursor* c = s.cursor(n(kNotizenAdresse));
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = 0", N::not_nadrid, N::not_naufid);
    spec.params = {adrid};
    if (!c)
        return s.openTable(n(N::kTable), n(kNotizenAdresse), spec);
    // Runs again for the current customer, but not over unsaved edits such as those of
    // `hinweisAendern`, which would be lost.
    if (!c->hasPendingChanges())
        c->requery(spec);
    return *c;
}

void sammeln(const db::Cursor& c, std::vector<WichtigerHinweis>& r) {
    const int id = c.fieldIndex(n(N::not_nid)), wichtig = c.fieldIndex(n(N::not_wichtig)), text = c.fieldIndex(n(N::not_text));
    const int datum = c.fieldIndex(n(N::not_datum)), kz = c.fieldIndex(n(N::not_cuserkz));
    for (int row = 0; row < c.rowCount(); ++row) {
        // Rows the cursor hides are left out, and so are blank notes, even when marked as
        // important.
        if (!c.isVisible(row) || !c.value(row, wichtig).toBool() || c.value(row, text).toString().trimmed().isEmpty())
            continue;
        r.push_back({c.value(row, id).toInt(), c.value(row, datum).toDate(), c.value(row, kz).toString().trimmed(),
                     c.value(row, text).toString().trimmed()});
    }
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Leaves the field alone when the value is the same, so taking over identical customer data causes
// no change in the buffer.
void setzen(db::Cursor& a, const char* feld, const db::Value& v) {
    if (!(a.value(n(feld)) == v))
        a.setValue(n(feld), v);
}

}  // namespace

WichtigeHinweise wichtigeHinweise(Projekt& p) {
    WichtigeHinweise h;
    db::Cursor& a = p.auftrag();
    // The customer's notes come first, then the project's own, if that cursor is open.
    sammeln(kundenNotizen(p, a.value(n(A::auf_nadrid)).toInt()), h.notizen);
    if (db::Cursor* eigene = p.findCursor(Projekt::kNotizen))
        sammeln(*eigene, h.notizen);
    // A single note has its date and `kuerzel` in the title and only its text below. Three notes
    // give the title "Wichtige Hinweise (3)", and each gets its own heading line and a dashed line
    // after it. With none, title and text stay empty.
    if (h.notizen.size() == 1) {
        const WichtigerHinweis& w = h.notizen.front();
        h.titel = QStringLiteral("Wichtiger Hinweis vom ") + datumText(w.datum) + QLatin1Char(' ') + w.kuerzel;
        h.text = w.text;
    } else if (!h.notizen.empty()) {
        h.titel = QStringLiteral("Wichtige Hinweise (%1)").arg(h.notizen.size());
        for (const WichtigerHinweis& w : h.notizen)
            h.text += datumText(w.datum) + QLatin1Char(' ') + w.kuerzel + QLatin1Char('\n') + w.text + QLatin1Char('\n') +
                      QString(49, QLatin1Char('-')) + QLatin1Char('\n');
    }
    return h;
}

void hinweisAendern(Projekt& p, qint64 notizId, const QString& text) {
    // Both cursors read the same table, so the id alone identifies the note and the search ends at
    // the first hit. A hit becomes the cursor's current row. An id found in neither changes
    // nothing.
    for (const char* alias : {kNotizenAdresse, Projekt::kNotizen}) {
        db::Cursor* c = p.findCursor(alias);
        if (c && c->locateById(notizId)) {
            if (c->value(n(N::not_text)).toString() != text)
                c->setValue(n(N::not_text), db::Value::memo(text));
            return;
        }
    }
}

QStringList ansprechpartner(Projekt& p) {
    db::Database& database = p.database();
    // Contacts are rows of the address table itself that point to their customer through
    // `adr_nadrid`.
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND ", AD::adr_canrede, AD::adr_cvname, AD::adr_cname,
                                    AD::kTable, AD::adr_nadrid, AD::adr_nadrid) +
                        db::liveRows(database) + db::sqlText(u" ORDER BY {}", AD::adr_nid);
    QStringList r;
    const qint64 kunde = p.auftrag().value(n(A::auf_nadrid)).toInt();
    if (kunde <= 0)
        return r;
    database.read(sql, {kunde}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            // The two blanks are set even when a part is empty, so a contact without salutation
            // starts with a blank.
            const QString name = row.text(AD::adr_canrede).trimmed() + QLatin1Char(' ') + row.text(AD::adr_cvname).trimmed() + QLatin1Char(' ') +
                                 row.text(AD::adr_cname).trimmed();
            // Every entry is exactly 50 characters long: a name of 15 gets 35 blanks appended, one
            // of 60 loses its last 10.
            r << name.left(50).leftJustified(50);
        }
    });
    return r;
}

void zahlungsbedingungUebernehmen(Projekt& p, qint64 skoid) {
    db::Database& database = p.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", S::sko_nsko1, S::sko_ntag1, S::sko_nsko2,
                                    S::sko_ntag2, S::sko_ntag, S::sko_mbem, S::kTable, S::sko_nid) +
                        db::liveRows(database);
    // The term's fields and the document's they go to; a missing term empties them.
    const std::pair<const char*, const char*> felder[] = {{S::sko_nsko1, A::auf_nsko},
                                                          {S::sko_ntag1, A::auf_nsktag},
                                                          {S::sko_nsko2, A::auf_nsko2},
                                                          {S::sko_ntag2, A::auf_nsktag2},
                                                          {S::sko_ntag, A::auf_nnetto}};
    // Tied to `felder` by index. These initial values are what gets written when `skoid` is 0 or
    // the term is not found.
    std::array<db::Decimal, std::size(felder)> werte{};
    QString text;
    if (skoid > 0)
        database.read(sql, {skoid}, [&](QSqlQuery& q) {
            const db::Row row(q);
            if (!q.next())
                return;
            for (std::size_t i = 0; i < werte.size(); ++i)
                werte[i] = db::storedDecimal(row.value(felder[i].first));
            text = row.text(S::sko_mbem);
        });
    db::Cursor& a = p.auftrag();
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const int f = a.fieldIndex(n(felder[i].second));
        // The number takes the decimals of the document's field, not those of the term's field.
        setzen(a, felder[i].second, db::Value::numeric(werte[i], a.fields()[std::size_t(f)].decimals));
    }
    setzen(a, A::auf_mzahltxt, db::Value::memo(text));
}

void kundeGewechselt(Projekt& p, qint64 adrid, const std::function<void(qint64)>& limitPruefen) {
    db::Database& database = p.database();
    db::Cursor& a = p.auftrag();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", AD::adr_nskoid1,
                                    AD::adr_npgpid, AD::adr_nvtrid1, AD::adr_nvtrid2, AD::adr_nvtrid3, AD::adr_nvtrid4, AD::adr_nvtrid5,
                                    AD::adr_nprv1, AD::adr_nprv2, AD::adr_nprv3, AD::adr_nprv4, AD::adr_nprv5, AD::adr_lintern,
                                    AD::adr_lsperre, AD::adr_msperre, AD::kTable, AD::adr_nid) +
                        db::liveRows(database);
    // These four lists belong together by index: entry i of the customer's list goes to entry i of
    // the project's. They must keep the same order and length.
    const char* const vertreter[] = {A::auf_nvtrid1, A::auf_nvtrid2, A::auf_nvtrid3, A::auf_nvtrid4, A::auf_nvtrid5};
    const char* const provision[] = {A::auf_nprv1, A::auf_nprv2, A::auf_nprv3, A::auf_nprv4, A::auf_nprv5};
    const char* const kundenVertreter[] = {AD::adr_nvtrid1, AD::adr_nvtrid2, AD::adr_nvtrid3, AD::adr_nvtrid4, AD::adr_nvtrid5};
    const char* const kundenProvision[] = {AD::adr_nprv1, AD::adr_nprv2, AD::adr_nprv3, AD::adr_nprv4, AD::adr_nprv5};
    // The customer's values, read before the questions below.
    struct Kunde {
        qint64 skoid = 0, pgpid = 0;
        std::array<qint64, 5> vertreter{};
        std::array<db::Decimal, 5> provision{};
        bool intern = false, gesperrt = false;
        QString sperre;
    };
    // Stays empty for id 0 or when no live row is found. The customer number and the address
    // blocks are still set then, but the steps after them are skipped.
    std::optional<Kunde> kunde;
    if (adrid > 0)
        database.read(sql, {adrid}, [&](QSqlQuery& q) {
            const db::Row row(q);
            if (!q.next())
                return;
            Kunde k;
            k.skoid = row.id(AD::adr_nskoid1);
            k.pgpid = row.id(AD::adr_npgpid);
            for (std::size_t i = 0; i < k.vertreter.size(); ++i) {
                k.vertreter[i] = row.id(kundenVertreter[i]);
                k.provision[i] = db::storedDecimal(row.value(kundenProvision[i]));
            }
            k.intern = db::storedBool(row.value(AD::adr_lintern));
            k.gesperrt = db::storedBool(row.value(AD::adr_lsperre));
            k.sperre = row.text(AD::adr_msperre);
            kunde = std::move(k);
        });
    // Must come before `anschrift`, which reads the customer from this buffer and would otherwise
    // fetch the blocks of the previous one.
    setzen(a, A::auf_nadrid, db::Value(adrid));
    // A yes takes effect only when the customer was found.
    if (frame::basemsgbox(QStringLiteral("Möchten Sie eine neue Projekt-Nr. vergeben"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Neue Nummer")) == frame::ResultYes &&
        kunde)
        projektNeuNummerieren(p);
    // The form's address row follows the new customer unless it holds unsaved edits.
    if (db::Cursor* adresse = p.findCursor(Projekt::kAdresse); adresse && !adresse->hasPendingChanges())
        adresse->requery(db::OpenSpec::byKey(n(AD::adr_nid), adrid));
    // Runs before the test for a found customer, so that switching to no customer empties both
    // blocks.
    anschrift(p);
    if (!kunde)
        return;
    // Blank payment terms are filled without a question. Otherwise the answer decides on more than
    // the terms: a no also keeps `auf_npgpid` and the five pairs of `vertreter` and `provision`.
    if (a.value(n(A::auf_mzahltxt)).toString().trimmed().isEmpty() ||
        frame::basemsgbox(QStringLiteral("Möchten Sie die bisherigen Zahlungsbedingungen überschreiben"),
                          frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
        zahlungsbedingungUebernehmen(p, kunde->skoid);
        setzen(a, A::auf_npgpid, db::Value(kunde->pgpid));
        for (std::size_t i = 0; i < kunde->vertreter.size(); ++i) {
            setzen(a, vertreter[i], db::Value(kunde->vertreter[i]));
            const int f = a.fieldIndex(n(provision[i]));
            setzen(a, provision[i], db::Value::numeric(kunde->provision[i], a.fields()[std::size_t(f)].decimals));
        }
    }
    // For an internal customer both flags are set; for others they stay as they are.
    if (kunde->intern) {
        setzen(a, A::auf_lpruefk, db::Value(true));
        setzen(a, A::auf_lprueft, db::Value(true));
    }
    // This only informs: the customer has already been entered and stays so.
    if (kunde->gesperrt)
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + kunde->sperre.trimmed(), frame::IconExclamation,
                          QStringLiteral("Sperre"));
    // The check is optional, and calling an empty std::function would throw.
    if (limitPruefen)
        limitPruefen(adrid);
    p.limit = true;
}

// No value means that no text block was chosen, which the caller can tell apart from a block whose
// text is empty.
std::optional<QString> textbaustein(Projekt& p, qint64 txtid) {
    if (txtid <= 0)
        return std::nullopt;
    return sales::panels::bausteinText(p.session(), p.auftrag(), txtid, 0);
}

}  // namespace mivo::office::projects
