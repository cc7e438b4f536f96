/*
 * Connects the overtime, vacation, carry-over, shift-hours and booking calculations to the sheet
 * by filling the callbacks of `Monatsbausteine`. The callbacks for one person share a `Laufstand`
 * with the computed figures, so the account is not calculated again for every block. The overtime
 * callback has to run first: it renews those figures and sets the start row, from which the
 * vacation block continues. The shift-hours block then starts where the vacation block ended. The
 * booking sheet stands apart and reads its own data.
 */
#include "time/accounts/Kontobausteine.h"

#include "output/Tabellenmappe.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "time/Modellabfrage.h"

#include <memory>

namespace mivo::time::accounts {

// Rules are read before the overtime and vacation data before the vacation result, since each
// calculation takes the former as input. Nothing is written to a sheet here.
Monatsabschluss monatsabschlussRechnen(db::Database& db, const Monatskonto& konto, const Optionen& optionen,
                                       const Kontoeinstellungen& e, const Abwesenheitstage& abwesenheit) {
    Monatsabschluss a;
    const Zeitraum& z = konto.zeitraum;
    time::Modellabfrage abfrage(db);
    a.regeln = ueberstundenregelnLesen(db, konto.person);
    std::vector<time::Zuschlagszeile> baender;
    // Band surcharges need both the run's option and the setting; otherwise the list stays empty.
    if (optionen.schichtzuschlaege && e.bandzuschlaege)
        baender = time::ueberstundenZuschlagNeu(db, abfrage, z.von, z.bis, konto.person);
    a.ueberstunden = ueberstundenRechnen(konto, a.regeln, kontostandLesen(db, konto.person, z),
                                         genommeneUeberstunden(db, konto.person, z.von, z.bis), optionen, baender);
    a.urlaubsdaten = urlaubsdatenLesen(db, abfrage, konto.person, z, e, abwesenheit);
    a.urlaub = urlaubRechnen(a.urlaubsdaten, z, e);
    return a;
}

void blockSchreiben(output::Tabellenblatt& blatt, int erste, const Block& block) {
    for (int r = 0; r < block.zeilenzahl(); ++r)
        for (const Blockzelle& z : block.zeilen[size_t(r)].zellen) {
            // Ranges are given as first row, first column, last row, last column, both ends
            // included, so a single cell repeats its own position.
            const output::Bereich zelle{erste + r, z.spalte, erste + r, z.spalte};
            // Only values held as double or int become numbers. A variant of another numeric type,
            // such as a 64-bit integer, would end up as text.
            if (z.wert.typeId() == QMetaType::Double || z.wert.typeId() == QMetaType::Int) {
                blatt.zahl(erste + r, z.spalte, z.wert.toDouble());
                blatt.zahlformat(zelle, QStringLiteral("0.00"));
            } else {
                blatt.text(erste + r, z.spalte, z.wert.toString());
            }
            if (z.fett)
                blatt.fett(zelle);
        }
    for (const Flaeche& f : block.flaechen) {
        // Block rows are shifted by `erste`: with a block starting at row 40, its row 2 lies at
        // sheet row 42.
        const output::Bereich b{erste + f.vonZeile, f.vonSpalte, erste + f.bisZeile, f.bisSpalte};
        blatt.fuellen(b, f.farbe);
        blatt.rahmen(b, 1);
    }
}

void buchungsblattSchreiben(output::Tabellenblatt& blatt, const Buchungsblatt& b) {
    static const char* const titel[] = {"Datum",          "Ko.-stelle", "Stunden",          "Arbeitsschritt",         "kalk. Lohn",
                                        "Stundenlohn",    "Verrechnungssatz", "Verrechnungssatz intern", "Bemerkungen"};
    for (int s = 0; s < 9; ++s)
        blatt.text(0, s, QString::fromUtf8(titel[s]));
    // Shared by the booking rows and the total row. It leaves out columns 0, 1, 3 and 8, which
    // therefore stay blank in the total row.
    const auto betraege = [&](int zeile, const Buchungszeile& z) {
        blatt.zahl(zeile, 2, z.stunden);
        blatt.zahl(zeile, 4, z.kalkLohn);
        blatt.zahl(zeile, 5, z.stundenlohn);
        blatt.zahl(zeile, 6, z.satz);
        blatt.zahl(zeile, 7, z.satzIntern);
    };
    int zeile = 1;
    for (const Buchungszeile& z : b.zeilen) {
        blatt.datum(zeile, 0, z.zeitpunkt.date());
        blatt.text(zeile, 1, z.kostenstelle);
        blatt.text(zeile, 3, z.arbeitsschritt);
        blatt.text(zeile, 8, z.bemerkung);
        betraege(zeile, z);
        ++zeile;
    }
    // `zeile` now stands below the last booking: three bookings fill rows 1 to 3 and the total
    // goes to row 4. Without bookings the total follows the titles directly.
    betraege(zeile, b.summe);
    // Column 3 holds text, hence two ranges around it.
    blatt.zahlformat({1, 2, zeile, 2}, QStringLiteral("0.00"));
    blatt.zahlformat({1, 4, zeile, 7}, QStringLiteral("0.00"));
    blatt.fuellen({0, 0, 0, 8}, 0xFF0000);
    blatt.fuellen({1, 0, zeile, 8}, 0xFFFF00);
    // Overlaps the title fill and the body fill in column 8, so it has to come after both.
    blatt.fuellen({0, 8, zeile, 8}, 0x008080);
    const output::Bereich alles{0, 0, zeile, 8};
    blatt.fett(alles);
    blatt.schriftgroesse(alles, 16);
    blatt.rahmen(alles, 4);
    // Column widths depend on the text and the font size, so they are fitted at the end.
    blatt.breiteAnpassen(0, 8);
}

namespace {
// What one person's blocks share within the run: the figures, computed once, and where the
// overtime and vacation blocks ended.
struct Laufstand {
    // Differs from the 0 of an unset `Monatskonto`, so that a fresh state is not taken for
    // computed figures.
    qint64 person = -1;
    QDate von, bis;
    Monatsabschluss abschluss;
    // First row below the vacation block; 0 until that block has been written for this person.
    int nachUrlaub = 0;
};

// Options are not compared. A change of options alone is picked up by the forced calculation of
// the overtime block.
bool fuer(const Laufstand& s, const Monatskonto& k) {
    return s.person == k.person && s.von == k.zeitraum.von && s.bis == k.zeitraum.bis;
}
}  // namespace

void registerTimeAccountServices(Monatsbausteine& bausteine, Abwesenheitstage abwesenheit) {
    // The callbacks outlive this function and may be copied, so they hold the state through shared
    // pointers; every copy then sees the same figures.
    auto stand = std::make_shared<Laufstand>();
    auto zaehler = std::make_shared<Abwesenheitstage>(std::move(abwesenheit));
    // The overtime block comes first for each person and computes afresh (a later run of the
    // same person and month sees the bookings as they are then); the others take its figures.
    const auto holen = [stand, zaehler](db::Database& db, const Monatskonto& k, const Optionen& o,
                                        bool neu = false) -> Laufstand& {
        // Replacing the whole state also sets `nachUrlaub` back to 0, so the row of the previous
        // person cannot place this person's shift hours. The returned reference points to the
        // shared object and shows new content after the next calculation.
        if (neu || !fuer(*stand, k)) {
            *stand = Laufstand{k.person, k.zeitraum.von, k.zeitraum.bis,
                               monatsabschlussRechnen(db, k, o, Kontoeinstellungen::lesen(), *zaehler), 0};
        }
        return *stand;
    };
    // The row directly below the last day row.
    const auto unterTagen = [](const Monatskonto& k) { return kErsteTageszeile + int(k.tage.size()); };

    bausteine.ueberstunden = [holen, unterTagen](db::Database& db, const Monatskonto& k, const Optionen& o,
                                                 output::Tabellenblatt& blatt, int& zeile) {
        // The figures (and so the account) are computed whether or not the block is printed.
        Laufstand& s = holen(db, k, o, true);
        // One row stays free below the days: 31 days end at row 37, row 38 is left empty and the
        // next block starts at 39.
        if (!o.ueberstundenDrucken) {
            zeile = unterTagen(k) + 1;
            return;
        }
        const Block b = ueberstundenblock(k, s.abschluss.regeln, s.abschluss.ueberstunden, o, Kontoeinstellungen::lesen());
        // The incoming row is ignored; the block adjoins the day table.
        zeile = unterTagen(k);
        blockSchreiben(blatt, zeile, b);
        zeile += b.zeilenzahl();
    };
    bausteine.urlaub = [holen](db::Database& db, const Monatskonto& k, const Optionen& o, output::Tabellenblatt& blatt,
                               int& zeile) {
        Laufstand& s = holen(db, k, o);
        const Block b = urlaubsblock(s.abschluss.urlaubsdaten, s.abschluss.urlaub, k.zeitraum, Kontoeinstellungen::lesen());
        // Continues at the row the overtime callback left in `zeile`, whether or not that block
        // was printed.
        blockSchreiben(blatt, zeile, b);
        zeile += b.zeilenzahl();
        s.nachUrlaub = zeile;
    };
    bausteine.uebertragSpeichern = [holen](db::Database& db, const Monatskonto& k) {
        // The default options matter only if the state belongs to another person or period;
        // otherwise the figures already computed are stored.
        const Laufstand& s = holen(db, k, Optionen{});
        db::DataSession session(db);  // the program's sessions come with the standard hooks
        return uebertragSpeichern(session, k.person, k.zeitraum, s.abschluss.urlaub.rest, s.abschluss.ueberstunden.uebertrag,
                                  s.abschluss.urlaubsdaten.anspruch);
    };
    bausteine.schichtstunden = [holen](db::Database& db, const Monatskonto& k, const Optionen& o, output::Tabellenblatt& blatt,
                                       int& zeile) {
        Laufstand& s = holen(db, k, o);
        // Overrides whatever row the caller passes once the vacation block has been written.
        if (s.nachUrlaub > 0)
            zeile = s.nachUrlaub;  // the title row follows the "Resturlaub" row
        time::Modellabfrage abfrage(db);
        const Block b = schichtstunden(db, abfrage, k);
        blockSchreiben(blatt, zeile, b);
        zeile += b.zeilenzahl();
    };
    // Takes nothing from the shared state, so its place in the order does not affect the figures.
    bausteine.buchungsblatt = [](db::Database& db, const Monatskonto& k, output::Tabellenmappe& mappe) {
        const Buchungsblatt b = buchungsblattLesen(db, k.person, k.zeitraum.von, k.zeitraum.bis);
        buchungsblattSchreiben(mappe.blattVorne(b.name), b);
    };
}

}  // namespace mivo::time::accounts
