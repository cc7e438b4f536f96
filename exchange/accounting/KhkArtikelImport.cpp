/*
 * Maps the rows of a sheet to article field values and writes them under their article number. The
 * columns are resolved once by heading before the transaction opens; after that each row passes
 * through a value map into the ImportZiel. The commit comes after the last row, so a return or an
 * exception on the way never reaches it. The file variant reads the sheet first and turns
 * exceptions of the import into a failed result with a message.
 */
#include "exchange/accounting/KhkArtikelImport.h"

#include "articles/import/ImportZiel.h"
#include "exchange/accounting/KhkTabelle.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"

#include <QVariantMap>

namespace mivo::exchange::accounting {

namespace A = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

KhkImportErgebnis khkArtikelImport(db::DataSession& session, const KhkTabelle& t, const KhkFortschritt& fortschritt) {
    KhkImportErgebnis r;
    // A column not found has a negative index, so the maximum picks whichever heading exists; with
    // both present the one further right wins (0 and 3 give 3).
    const int nummer = std::max(t.spalte(QStringLiteral("Artikel")), t.spalte(QStringLiteral("Artikelnummer")));
    const int matchcode = t.spalte(QStringLiteral("Matchcode"));
    const int bez1 = t.spalte(QStringLiteral("Bezeichnung1"));
    if (nummer < 0)
        r.meldung = QStringLiteral("Artikel-nr. nicht gefunden");
    else if (bez1 < 0)
        r.meldung = QStringLiteral("Artikel-Bezeichnung nicht gefunden");
    else if (matchcode < 0)
        r.meldung = QStringLiteral("Artikel-Kurzbezeichnung nicht gefunden");
    if (!r.meldung.isEmpty())
        return r;
    const int bez2 = t.spalte(QStringLiteral("Bezeichnung2"));
    const int dim = t.spalte(QStringLiteral("Dimensionstext"));
    const int erloes = t.spalte(QStringLiteral("Erlöscode"));
    const struct {
        int spalte;
        const char* feld;
    } zahlen[] = {{t.spalte(QStringLiteral("Verkaufspreis1")), A::art_nvk},
                  {t.spalte(QStringLiteral("LetzterEK")), A::art_nek},
                  {t.spalte(QStringLiteral("Gewicht")), A::art_ngew}};

    const std::vector<int> zeilen = t.datenZeilen();
    db::Transaction tx(session.database());
    articles::ImportZiel ziel(session);
    int fertig = 0;
    for (int z : zeilen) {
        const QString nr = t.text(z, nummer);
        // Trimming serves the test only; the number is looked up and stored as the cell has it.
        if (nr.trimmed().isEmpty()) {
            r.uebersprungen << QStringLiteral("Zeile %1: keine Artikelnummer, nicht importiert").arg(t.blatt.zeilenNummer(z) + 1);
        } else {
            QVariantMap w;
            w.insert(n(A::art_nnr), nr);
            w.insert(n(A::art_ckbez), t.text(z, matchcode) + u' ' + nr);
            // A missing column is skipped, but a present column whose cell yields no number writes
            // the default Decimal value.
            for (const auto& f : zahlen)
                if (f.spalte >= 0)
                    w.insert(n(f.feld), t.zahl(z, f.spalte).value_or(db::Decimal()).toString());
            w.insert(n(A::art_nfert), 1);
            w.insert(n(A::art_neinid), kKhkEinheit);
            w.insert(n(A::art_neinid2), kKhkEinheit);
            QStringList zeilenText{t.text(z, bez1), t.text(z, bez2), t.text(z, dim)};
            // Only trailing empty parts go: "Rohr", "", "DN 50" keeps its empty middle line, while
            // "Rohr", "", "" becomes "Rohr". The first part stays even when empty.
            while (zeilenText.size() > 1 && zeilenText.back().isEmpty())
                zeilenText.removeLast();
            w.insert(n(A::art_cname), zeilenText.join(u'\r'));
            if (erloes >= 0)
                w.insert(n(A::art_erlkto), t.text(z, erloes));
            ziel.schreibeArtikel(ziel.artikelMitNummer(nr), w);
            ++r.zeilen;
        }
        ++fertig;
        // Skipped rows count as progress too. Cancelling at the last row still discards
        // everything, because the commit follows the loop.
        if (fortschritt && !fortschritt(fertig, int(zeilen.size()))) {
            r.meldung = QStringLiteral("Der Import wurde abgebrochen; es wurde nichts importiert.");
            r.zeilen = 0;
            return r;
        }
    }
    tx.commit();
    r.ok = true;
    return r;
}

KhkImportErgebnis khkArtikelImportDatei(db::DataSession& session, const QString& datei, const KhkFortschritt& fortschritt) {
    KhkTabelleLesen gelesen = leseKhkTabelle(datei);
    if (!gelesen.tabelle)
        return {false, gelesen.fehler};
    try {
        return khkArtikelImport(session, *gelesen.tabelle, fortschritt);
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Der Import ist fehlgeschlagen; es wurde nichts importiert: %1").arg(frame::userErrorMessage(e))};
    }
}

}  // namespace mivo::exchange::accounting
