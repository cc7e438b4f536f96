/*
 * Draws a document number that is not yet taken, as a preview or for good. Both entry points go
 * through ziehe, which asks neue_nummer for one number after another and tests each with
 * nummerVergeben. An empty Ziehung means no number range applies, while a text in its second
 * member is an error to show. A final draw belongs inside the transaction of the save, so that a
 * rollback takes the counter step back with it.
 */
#include "sales/documents/Belegnummer.h"

#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

constexpr int kOffer = 10, kOrder = 11;
constexpr int kNummerBreite = 20;  // auf_cfaufnr C(20)

// With the setting on, offers (10) and orders (11) share one set of numbers: offer 500 then blocks
// order 500.
bool angebotWieAuftrag(int nstatus) {
    return (nstatus == kOffer || nstatus == kOrder) &&
           frame::getglobsetting(QStringLiteral("auftragwieangebot"), QStringLiteral("0")).trimmed() == u"1";
}

frame::NeueNummer argumente(const BelegNummer& b, bool final) {
    frame::NeueNummer a;
    a.ckey = b.ckey;
    a.ddatum = b.datum;
    a.lentguelt = final;
    a.nzentrale = b.kdnr;
    a.cprojekt = b.projekt;
    a.csparte = b.sparte;
    a.ckennung = b.kennung;
    return a;
}

QString zuLang(const QString& nummer) {
    return QStringLiteral("Die Nummer \"%1\" ist länger als das Feld \"Nr.\" (%2 Zeichen). Bitte kürzen Sie die Maske des "
                          "Nummernbereichs.")
        .arg(nummer)
        .arg(kNummerBreite);
}

const QString kAlleVergeben =
    QStringLiteral("Alle Nummern des Nummernbereichs sind bereits vergeben. Bitte erweitern Sie den Nummernbereich.");

const QString kKeineNummer = QStringLiteral("Für den Beleg konnte keine Nummer gezogen werden; er wurde nicht gespeichert.");

}  // namespace

// The order of params must follow the placeholders as they are appended: number, kind unless
// shared, then revision, own key and ndach.
bool nummerVergeben(db::Database& database, const BelegNummer& b, const QString& nummer, bool ersteSicherung) {
    const bool gemeinsam = angebotWieAuftrag(b.nstatus);
    QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE RTRIM({}) = ? AND \"row_deleted\" = %1", A::kTable,
                              A::auf_cfaufnr)
                      .arg(database.falseLiteral());
    QVariantList params{nummer.trimmed()};
    sql += gemeinsam ? db::sqlText(u" AND {} IN (10, 11)", A::auf_nstatus) : db::sqlText(u" AND {} = ?", A::auf_nstatus);
    if (!gemeinsam)
        params << b.nstatus;
    // On saving, the same number in another revision is allowed and the document's own row is left
    // out. A preview compares against every undeleted row of the kind.
    if (ersteSicherung) {
        sql += db::sqlText(u" AND {} = ? AND {} <> ?", A::auf_nrev, A::auf_nid);
        params << b.nrev << b.naufid;
        // In the shared case the document named by ndach may hold the same number too.
        if (gemeinsam && b.ndach != 0) {
            sql += db::sqlText(u" AND {} <> ?", A::auf_nid);
            params << b.ndach;
        }
    }
    return database.scalar(sql, params).toInt() > 0;
}

namespace {

Ziehung ziehe(db::Database& database, const BelegNummer& b, bool ersteSicherung, bool final) {
    std::set<QString> gesehen;
    for (;;) {
        frame::NeueNummer a = argumente(b, final);
        const QString nummer = frame::neue_nummer(database, a);
        if (nummer.isEmpty()) {
            // No range: the document keeps an empty number. A range that gives none (its end,
            // a locked counter) must not let the document go without one.
            QString key = b.ckey;
            if (frame::get_maske(database, key).isEmpty())
                return {};
            return {{}, gesehen.empty() ? kKeineNummer : kAlleVergeben};
        }
        // 20 characters still pass, 21 do not.
        if (nummer.size() > kNummerBreite)
            return {{}, zuLang(nummer)};
        if (!nummerVergeben(database, b, nummer, ersteSicherung))
            return {nummer, {}};
        // Coming back to a number seen before means the range went round once: all taken.
        if (!gesehen.insert(nummer).second)
            return {{}, kAlleVergeben};
        // A preview that hit a taken number uses it up for good; otherwise the counter would stay
        // and offer it again. If 100 is taken, 100 is consumed and the next turn can preview 101.
        if (!final) {
            frame::NeueNummer verbrauchen = argumente(b, true);
            frame::neue_nummer(database, verbrauchen);
        }
    }
}

}  // namespace

QString ohneNummernkreisHinweis(db::Database& database, const QString& ckey) {
    namespace K = mivo::fields::kategorien;
    QString ordner = database
                         .scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = %1", K::kat_ctext, K::kTable,
                                             K::kat_ckey)
                                     .arg(database.falseLiteral()),
                                 {ckey.trimmed()})
                         .toString()
                         .trimmed();
    // Without a folder text the message names the key itself.
    if (ordner.isEmpty())
        ordner = ckey.trimmed();
    return QStringLiteral("Für Belege im Ordner „%1“ ist kein Nummernkreis angelegt; der Beleg wurde ohne Nummer gespeichert.\n"
                          "Nummernkreise legen Sie in den Eigenschaften des Ordners (Seite „Nummernkreis“) oder unter "
                          "Extras › Nummernkreis anlegen an.")
        .arg(ordner);
}

Ziehung endgueltigeNummer(db::Database& database, const BelegNummer& b) { return ziehe(database, b, true, true); }

// Although a preview, this can move the counter when it has to skip taken numbers.
Ziehung vorschauNummer(db::Database& database, const BelegNummer& b) { return ziehe(database, b, false, false); }

}  // namespace mivo::sales
