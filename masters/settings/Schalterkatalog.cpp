/*
 * Builds the catalogues of yes/no switches from shipped CSV tables and answers what the forms ask
 * of them: which areas exist and which rows a tab shows. A table is read as a whole or not at all,
 * with the reason in `fehler`. Rows are later addressed by their index in the catalogue, so
 * filtering returns positions and does not copy rows.
 */
#include "masters/settings/Schalterkatalog.h"

#include "frame/menu/CsvTable.h"
#include "platform/dbf/ShippedData.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace mivo::masters::settings {

namespace {

Katalog ausDatei(const QString& name, bool lokal) {
    const QString pfad = dbf::shippedFile(name);
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        Katalog k;
        k.fehler = QStringLiteral("Die Liste der Einstellungen kann nicht gelesen werden: die Datei %1 fehlt oder ist nicht "
                                  "lesbar.")
                       .arg(QDir::toNativeSeparators(pfad));
        return k;
    }
    return katalogAusText(QString::fromUtf8(file.readAll()), QDir::toNativeSeparators(pfad), lokal);
}

// The order of the tests matters: "Alle" has no storage even in a workstation catalogue, and there
// an area "Entwicklung" is still local.
Ablage ablageVon(const QString& bereich, bool lokal) {
    if (bereich == kBereichAlle)
        return Ablage::Keine;
    if (lokal)
        return Ablage::Lokal;
    return bereich == kBereichEntwicklung ? Ablage::Test : Ablage::Global;
}

QString ohneLeerzeichen(QString text) {
    text.remove(QLatin1Char(' '));
    return text;
}

}  // namespace

Katalog katalogAusText(const QString& text, const QString& quelle, bool lokal) {
    Katalog k;
    // Thrown by the callbacks to leave readCsvTable() at the first error. `fehler` is set before
    // each throw, and the catch below only has to drop the rows.
    struct Stop {};
    try {
        frame::readCsvTable(
            text, {"bereich", "sort", "tag", "bez", "notiz"},
            [&](const frame::CsvRecord& r) {
                Schalter s;
                // Counts the rows taken so far, so the first gets 1 and there are no gaps, because
                // a bad row ends the reading.
                s.nr = int(k.zeilen.size()) + 1;
                s.bereich = r.get("bereich").trimmed();
                bool ok = false;
                s.sort = r.get("sort").trimmed().toInt(&ok);
                if (!ok || s.bereich.isEmpty()) {
                    k.fehler = QStringLiteral("Die Liste der Einstellungen %1 ist fehlerhaft: Zeile %2 nennt keinen Bereich mit "
                                              "Sortiernummer.")
                                   .arg(quelle)
                                   .arg(r.line);
                    throw Stop{};
                }
                s.tag = r.get("tag").trimmed();
                s.bez = r.get("bez");
                s.notiz = r.get("notiz");
                s.ablage = ablageVon(s.bereich, lokal);
                k.zeilen.push_back(std::move(s));
            },
            [&](int line, frame::CsvProblem, const QString& what) {
                k.fehler = QStringLiteral("Die Liste der Einstellungen %1 ist fehlerhaft (Zeile %2): %3").arg(quelle).arg(line).arg(what);
                throw Stop{};
            });
    } catch (const Stop&) {
        // Rows read before the error go as well; half a catalogue would look complete to the
        // forms.
        k.zeilen.clear();
    }
    return k;
}

const Katalog& systemKatalog() {
    // A failed read is kept too: the error stays for the life of the process, even if the file
    // turns up later.
    static const Katalog k = ausDatei(QStringLiteral("systemschalter.csv"), false);
    return k;
}

const Katalog& arbeitsplatzKatalog() {
    static const Katalog k = ausDatei(QStringLiteral("arbeitsplatzoptionen.csv"), true);
    return k;
}

std::vector<Bereich> bereiche(const std::vector<Schalter>& zeilen) {
    std::vector<Bereich> out;
    for (const Schalter& s : zeilen) {
        // Name and sort number both count, so one area listed under two sort numbers appears
        // twice.
        const auto gleich = [&](const Bereich& b) { return b.name == s.bereich && b.sort == s.sort; };
        if (std::none_of(out.begin(), out.end(), gleich))
            out.push_back({s.bereich, s.sort});
    }
    // Sort numbers 20 "B", 10 "C", 10 "A" come out as "A", "C", "B".
    std::stable_sort(out.begin(), out.end(), [](const Bereich& a, const Bereich& b) {
        return a.sort != b.sort ? a.sort < b.sort : a.name < b.name;
    });
    return out;
}

// " 1" and "10" tick a row; "0", an empty text and "true" do not.
bool gespeichertEin(const QString& text) { return text.trimmed().startsWith(QLatin1Char('1')); }

std::vector<int> sichtbareZeilen(const std::vector<Schalter>& zeilen, const QString& reiter, const QString& suche,
                                 bool entwicklung, const QString& ohneAufAlle) {
    const QString text = suche.trimmed();
    const bool alle = reiter.trimmed() == kBereichAlle;
    // With blanks removed and case ignored, "Neue Module" also matches "neuemodule". An empty
    // value leaves out no area.
    const QString ohne = ohneLeerzeichen(ohneAufAlle);
    std::vector<int> out;
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const Schalter& s = zeilen[std::size_t(i)];
        if (alle) {
            // Rows without a caption are dropped only on "Alle"; on the tab of their own area they
            // still show.
            if (s.bez.trimmed().isEmpty())
                continue;
            if (!ohne.isEmpty() && ohneLeerzeichen(s.bereich).compare(ohne, Qt::CaseInsensitive) == 0)
                continue;
        } else if (s.bereich != reiter.trimmed()) {
            continue;
        }
        // An empty search keeps the row. Otherwise the caption must hold the text, and the key
        // counts only when `entwicklung` is set.
        if (!text.isEmpty() && !s.bez.contains(text, Qt::CaseInsensitive) &&
            !(entwicklung && s.tag.contains(text, Qt::CaseInsensitive)))
            continue;
        out.push_back(i);
    }
    return out;
}

}  // namespace mivo::masters::settings
