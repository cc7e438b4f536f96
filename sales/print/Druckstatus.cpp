/*
 * Writes what a finished print leaves behind in the database: flags on sales and purchase
 * documents, stock postings and date stamps. druckstatusNachDruck settles `lausdruckok` in the
 * run's context first, because the later steps reach it through druckBestaetigt, and then hands
 * over to the helpers by document type. The helpers walk the printed records, look each one up
 * through the session and name a missing one in a message without stopping the rest. Services that
 * may not be registered are tested before they are called.
 */
#include "sales/print/Druckstatus.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "sales/print/Belegflaggen.h"
#include "sales/print/Druckbestaetigung.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/DrucklaufDaten.h"
#include "sales/print/Lagerbuchungauftrag.h"
#include "sales/print/Nachdruckdienste.h"
#include "stock/StockSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::print {

namespace {

namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::bestell;

// Membership test for the document kinds below; a linear search is enough for these short lists.
bool in(int typ, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), typ) != list.end(); }
// Decodes as UTF-8, which the umlauts in the journal texts need.
QString t(const char* text) { return QString::fromUtf8(text); }
// A setting counts as on only when its text is exactly "1"; an empty text or any other value is
// off.
bool an(const DruckKontext& k, const char* key) { return k.setting(t(key)) == QLatin1String("1"); }

// The orders (kind 11) whose number is the given one, compared without the field's padding.
std::vector<qint64> auftraegeMitNummer(db::DataSession& session, const QString& nummer) {
    // The braces take the schema names, `%1` takes the database's own literal for false, and the
    // number travels as a bound value. Both sides are trimmed, so a padded field still matches.
    db::Database& d = session.database();
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 11 AND TRIM({}) = ? AND \"row_deleted\" = %1", A::auf_nid,
                                     A::kTable, A::auf_nstatus, A::auf_cfaufnr)
                             .arg(d.falseLiteral()),
                         {nummer.trimmed()});
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

bool logisch(const report::Rows& r, const char* name) { return feld(r, 0, t(name)).asBool(); }

// Runs only after the print was confirmed. Which flag is written depends on the document kind and
// on `status2` of the printed entry; a combination without a branch changes nothing.
void verkaufsflaggen(Druckfolge& f) {
    DruckKontext& k = f.kontext;
    const int typ = f.dialog.nstatus;
    const Druckeintrag& e = f.eintrag;
    const qint64 user = k.nuserlogin;
    const bool angebotText = e.text.startsWith(t("Angebot"));
    if (typ == 10) {
        for (const GedruckterDatensatz& d : f.datensaetze) {
            if (!sitzungsZeile(f.session, t(A::kTable), d.interneAufid)) {
                frame::basemsgbox(t("Angebot nicht gefunden"));
                continue;
            }
            // With `status2` 0 an entry named "Angebot kurz" still sets the flag, while one named
            // "Kalkulation" is skipped. The text comparison is case-sensitive.
            if (e.status2 != 1 && !angebotText)
                continue;
            QVariantMap w{{t(A::auf_lan), true}};
            // A mailed quotation also gets the release flag, the user and today's date, in the
            // same write as the printed flag.
            if (f.lemail) {
                w.insert(t(A::auf_lfrei), true);
                w.insert(t(A::auf_nsuser), user);
                w.insert(t(A::auf_dsdatum), QDate::currentDate());
            }
            flaggenSchreiben(f.session, t(A::kTable), d.interneAufid, w);
        }
    } else if (typ == 11 && e.status2 > 0) {
        // Done once ahead of the record loop, since the report belongs to the current navigation
        // entry and not to a single order. An entry id of 0 means there is nothing to attach it
        // to.
        if (e.status2 == 30) {
            const qint64 akt = frame::appContext().nav.akt_nid;
            if (akt != 0) {
                if (nachdruckdienste().addReport)
                    nachdruckdienste().addReport(akt, k.cTitel);
                else
                    dienstAusgelassen("addReport");
            }
        }
        for (const GedruckterDatensatz& d : f.datensaetze) {
            const auto a = sitzungsZeile(f.session, t(A::kTable), d.interneAufid);
            if (!a) {
                frame::basemsgbox(t("Auftrag nicht gefunden"));
                continue;
            }
            // The flag is tested first and the journal written only after a successful change, so
            // printing the same confirmation again adds no second journal entry.
            if (e.status2 == 1 && !logisch(*a, A::auf_lab)) {
                if (flaggenSchreiben(f.session, t(A::kTable), d.interneAufid, {{t(A::auf_lab), true}})) {
                    sales::SaveChangeIntoJournal(f.session, d.interneAufid, t("Auftragsbestätigung gedruckt"), t("Haken gesetzt"));
                    // The journal entry is committed here by itself, because flaggenSchreiben has
                    // dealt only with the order's row.
                    if (db::Cursor* j = f.session.cursor(t("journal")))
                        f.session.commit(*j, db::CommitScope::CurrentRow);
                }
            } else if (e.status2 == 2) {
                flaggenSchreiben(f.session, t(A::kTable), d.interneAufid, {{t(A::auf_lau), true}});
            }
        }
    } else if ((in(typ, {13, 9013}) && e.status2 > 0) ||
               (typ == 51 && (an(k, "Nur gesperrte Rechnungen an FiBu") || an(k, "Gesperrte Rechnungen in OP") ||
                              an(k, "GutschriftSperren")))) {
        for (const GedruckterDatensatz& d : f.datensaetze) {
            const auto a = sitzungsZeile(f.session, t(A::kTable), d.interneAufid);
            if (!a) {
                frame::basemsgbox(t("Rechnung nicht gefunden"));
                continue;
            }
            flaggenSchreiben(f.session, t(A::kTable), d.interneAufid, {{t(A::auf_lsperre), true}});
            const QString auftrag = feld(*a, 0, t(A::auf_cprojnr)).toDisplay().trimmed();
            // Only an invoice entry with `status2` 3 that names its order goes on to the schedule;
            // kind 51 is locked and nothing more.
            if (e.status2 == 3 && typ != 51 && !auftrag.isEmpty()) {
                const std::vector<qint64> treffer = auftraegeMitNummer(f.session, auftrag);
                // The order is known only by its number. With no match or with several, the
                // schedule is left alone rather than opened for a guessed order.
                if (treffer.size() == 1) {
                    if (nachdruckdienste().abschlaege)
                        nachdruckdienste().abschlaege(f.session, treffer.front());
                    else
                        dienstFehlt("abschlaege");
                }
            }
        }
    }
}

// Collects the printed document ids in print order, posts them in one call and shows the returned
// lines. No lines means that no posted article was found below zero.
void lagerbuchungen(Druckfolge& f) {
    std::vector<qint64> belege;
    for (const GedruckterDatensatz& d : f.datensaetze)
        belege.push_back(d.interneAufid);
    const QStringList fehler = lagerbuchungenNachDruck(f.session, belege, int(f.kontext.nuserlogin), stock::readPostingSettings(),
                                                       stock::readOpenOrderSettings());
    if (fehler.isEmpty())
        return;
    if (nachdruckdienste().fehlermeldungen)
        nachdruckdienste().fehlermeldungen(fehler);
    else
        frame::detailmsgbox(t("Lagerbestand negativ"), fehler.join(QLatin1Char('\n')), frame::IconExclamation, t("Fehlermeldungen"));
}

// Works in two passes: the first finds the existing records and their present state, the second
// stamps them. That way one question covers the whole run and its wording can depend on all
// records.
void bestellstempel(Druckfolge& f) {
    DruckKontext& k = f.kontext;
    const int s2 = f.eintrag.status2;
    // Both start true and drop to false at the first record without the flag. If no record is
    // found they stay true, but `vorhanden` is then empty and nothing is stamped.
    bool alleBestellt = true, alleTerminsicherung = true;
    std::vector<qint64> vorhanden;
    for (const GedruckterDatensatz& d : f.datensaetze) {
        const auto b = sitzungsZeile(f.session, t(B::kTable), d.interneId);
        if (!b) {
            frame::basemsgbox(t("nicht gefunden"));
            continue;
        }
        vorhanden.push_back(d.interneId);
        alleBestellt = alleBestellt && logisch(*b, B::bes_lbestellt);
        alleTerminsicherung = alleTerminsicherung && logisch(*b, B::bes_ltsich);
    }
    const QString versandt = QStringLiteral("Haben Sie die %1 versandt ?").arg(k.cTitel);
    const QString datum = QStringLiteral("Datum in %1 aktualisieren ?").arg(k.cTitel);
    QVariantMap w;
    if (s2 == 1) {
        // With two orders of which one is not yet flagged, `alleBestellt` is false and the
        // question is whether they were sent; with both flagged it is whether to renew the date.
        // Kind 19 skips the question when all are flagged.
        if (k.lausdruckok == 0 && !(alleBestellt && f.dialog.nstatus == 19))
            bestaetigen(k, alleBestellt ? datum : versandt);
        w = {{t(B::bes_lbestellt), true}, {t(B::bes_dbdate), QDate::currentDate()}, {t(B::bes_nbearb2), k.nuserlogin}};
    } else if (s2 == 2) {
        if (k.lausdruckok == 0)
            bestaetigen(k, alleTerminsicherung ? datum : versandt);
        w = {{t(B::bes_ltsich), true}, {t(B::bes_dtsich), QDate::currentDate()}, {t(B::bes_nbearb5), k.nuserlogin}};
    }
    // For a `status2` other than 1 or 2 the map stays empty and no stamp is written, even after a
    // confirmed print.
    if (druckBestaetigt(k) && !w.isEmpty())
        for (qint64 id : vorhanden)
            flaggenSchreiben(f.session, t(B::kTable), id, w);
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lneuereintrag = true;
}

}  // namespace

void druckstatusNachDruck(Druckfolge& f) {
    DruckKontext& k = f.kontext;
    const int typ = f.dialog.nstatus;
    const int s2 = f.eintrag.status2;
    // Example: kind 14 with `status2` 1 posts stock when "lagerbuchenls" is on; kind 13 with
    // `status2` 1 looks at "lagerbuchenrechnung" instead.
    const bool lagerWanted = (typ == 14 && s2 == 1 && an(k, "lagerbuchenls")) || (typ == 13 && s2 == 1 && an(k, "lagerbuchenrechnung"));
    // A report only shown on screen never counts, whatever `druckok` says.
    // Nothing printed: nothing to confirm, and the records left out were named as they were.
    if (f.nichtsAusgegeben && k.lausdruckok == 0)
        k.lausdruckok = 1;
    // Must come before the steps below: a value other than 0 also keeps bestellstempel from asking
    // its own question.
    if (an(k, "druckok") && !nurGezeigt(f) && !f.nichtsAusgegeben)
        k.lausdruckok = 2;
    if (in(typ, {10, 11, 13, 9013, 51}) && !nurGezeigt(f) && !f.nichtsAusgegeben && s2 >= 0) {
        bestaetigen(k, t("Ausdruck in Ordnung"));
        if (druckBestaetigt(k) && f.hatAufid)
            verkaufsflaggen(f);
    }
    if (lagerWanted && f.hatAufid)
        lagerbuchungen(f);
    // Kinds 112 and 119 get only this mark; 12 and 19 can go on to the stamps at the end.
    if (in(typ, {112, 119, 12, 19}))
        for (const GedruckterDatensatz& d : f.datensaetze) {
            if (!sitzungsZeile(f.session, t(B::kTable), d.interneId)) {
                frame::basemsgbox(t("nicht gefunden"));
                continue;
            }
            flaggenSchreiben(f.session, t(B::kTable), d.interneId, {{t(B::bes_lbearb), true}});
        }
    // The service is tested outside the loop, so a missing one is reported once and not per
    // record. A note is marked done only when its own posting returned true.
    if (typ == 1214 && druckBestaetigt(k) && !f.datensaetze.empty()) {
        if (nachdruckdienste().buchbeistell) {
            for (const GedruckterDatensatz& d : f.datensaetze)
                if (nachdruckdienste().buchbeistell(f.session, d.interneId))
                    flaggenSchreiben(f.session, t(B::kTable), d.interneId, {{t(B::bes_lerledigt), true}}, false);
        } else {
            dienstFehlt("buchbeistell");
        }
    }
    if (in(typ, {12, 19}) && s2 > 0 && !f.datensaetze.empty())
        bestellstempel(f);
}

}  // namespace mivo::sales::print
